pragma ComponentBehavior: Bound
import QtQuick

// The home screen's sky: blue above, sand below, a few clouds. The clouds are decoration under
// the launch image; the screen asks for them after its first frame.
Rectangle {
    id: sky

    property real dp: 1
    property bool clouds: false

    gradient: Gradient {
        GradientStop { position: 0; color: "#BFE6FA" }
        GradientStop { position: 0.7; color: "#E9F7FF" }
        GradientStop { position: 1; color: "#FFF3D2" }
    }

    Repeater {
        // Where each cloud sits (a share of the sky's width and height) and how wide it is, in dp.
        model: sky.clouds ? [Qt.vector3d(0.08, 0.16, 110), Qt.vector3d(0.72, 0.3, 88),
                             Qt.vector3d(0.18, 0.55, 77), Qt.vector3d(0.8, 0.72, 121)] : []
        delegate: Cloud {
            required property vector3d modelData
            x: sky.width * modelData.x
            y: sky.height * modelData.y
            width: modelData.z * sky.dp
        }
    }
}
