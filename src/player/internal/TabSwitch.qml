import QtQuick
import Murrin.Widgets
import Murrin.Player

// The look of the lesson screen's tabs: a rounded two-part switch, each tab a picture and a label.
TopChooseItemView {
    id: tabs

    property real dp: 1

    implicitHeight: 46 * dp

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "#41C4F4"
        border.color: "#1F96D8"
        border.width: 2 * tabs.dp
    }
    Row {
        anchors.fill: parent
        anchors.margins: 4 * tabs.dp
        Tab {
            objectName: "learnTabButton"
            width: parent.width / 2
            height: parent.height
            dp: tabs.dp
            caption: "学一学"
            picture: tabs.learnPicture
            back: tabs.learnBackColor
            label: tabs.learnLabelColor
            onTapped: tabs.tap("learn")
        }
        Tab {
            objectName: "recordTabButton"
            width: parent.width / 2
            height: parent.height
            dp: tabs.dp
            caption: "跟读"
            picture: tabs.recordPicture
            back: tabs.recordBackColor
            label: tabs.recordLabelColor
            onTapped: tabs.tap("record")
        }
    }

    component Tab: Item {
        id: tab
        property real dp: 1
        property string caption
        property url picture
        property color back
        property color label
        signal tapped()

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: tab.back
            scale: area.pressed ? 0.94 : 1
            Behavior on scale {
                NumberAnimation { duration: 90 }
            }
            Row {
                anchors.centerIn: parent
                spacing: 8 * tab.dp
                Image {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26 * tab.dp
                    height: width
                    source: tab.picture
                    asynchronous: true
                    sourceSize.width: 64
                    sourceSize.height: 64
                    fillMode: Image.PreserveAspectFit
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: tab.caption
                    color: tab.label
                    font.family: Theme.font
                    font.pixelSize: 19 * tab.dp
                    font.bold: true
                }
            }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: tab.tapped()
        }
    }
}
