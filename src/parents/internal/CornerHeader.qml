pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Widgets

// The corner's header: its title, a back arrow inside a letter's detail, and the close control.
Rectangle {
    id: header

    property real dp: 1
    property string title
    property string subtitle
    property bool backShown: false

    signal back()
    signal close()

    implicitHeight: 68 * dp
    color: Theme.sky

    RoundButton {
        objectName: "detailBack"
        anchors.left: parent.left
        anchors.leftMargin: 10 * header.dp
        anchors.verticalCenter: parent.verticalCenter
        visible: header.backShown
        dp: header.dp
        // A drawn chevron pointing back.
        Repeater {
            model: [45, -45]
            Rectangle {
                required property int modelData
                x: parent.width * 0.34
                y: parent.height / 2 - height / 2
                width: 16 * header.dp
                height: 4.5 * header.dp
                radius: height / 2
                color: Theme.sky
                rotation: -modelData
                transformOrigin: Item.Left
            }
        }
        onTapped: header.back()
    }
    Column {
        anchors.centerIn: parent
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            text: header.title
            color: "white"
            font.family: Theme.font
            font.pixelSize: 22 * header.dp
            font.bold: true
        }
        Text {
            textFormat: Text.PlainText
            anchors.horizontalCenter: parent.horizontalCenter
            visible: header.subtitle !== ""
            text: header.subtitle
            color: "#DDF0FB"
            font.family: Theme.font
            font.pixelSize: 12 * header.dp
        }
    }
    RoundButton {
        objectName: "cornerClose"
        anchors.right: parent.right
        anchors.rightMargin: 10 * header.dp
        anchors.verticalCenter: parent.verticalCenter
        dp: header.dp
        // A drawn cross.
        Repeater {
            model: [45, -45]
            Rectangle {
                required property int modelData
                anchors.centerIn: parent
                width: 22 * header.dp
                height: 4.5 * header.dp
                radius: height / 2
                color: Theme.sky
                rotation: modelData
            }
        }
        onTapped: header.close()
    }
}
