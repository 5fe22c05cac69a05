import QtQuick

Window {
    width: 640
    height: 960
    visible: true

    Rectangle {
        anchors.fill: parent
        color: "#E8F6FF"
    }
}
