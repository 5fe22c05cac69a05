import QtQuick

// A round, finger-sized button with a soft shadow; its face is given as children.
Item {
    id: button

    property real dp: 1
    property color color: "white"
    property color shadowColor: "#33000000"
    property bool pressed: area.pressed
    default property alias face: faceItem.data

    signal tapped()
    signal touchedDown()

    implicitWidth: 48 * dp
    implicitHeight: 48 * dp

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 3 * button.dp
        radius: height / 2
        color: button.shadowColor
    }
    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: button.pressed ? 0 : 3 * button.dp
        anchors.topMargin: button.pressed ? 3 * button.dp : 0
        radius: height / 2
        color: button.color

        Item {
            id: faceItem
            anchors.fill: parent
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onPressed: button.touchedDown()
        onClicked: button.tapped()
    }
}
