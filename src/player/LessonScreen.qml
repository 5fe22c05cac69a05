import QtQuick
import QtQuick.Controls
import Murrin.Widgets
import Murrin.Player

// The look of the lesson screen: top bar with its back button, the first picture, the key text.
ClassView {
    id: lesson

    required imageUrlArray
    required mp3UrlArray
    required classStr

    readonly property real dp: Theme.dpOf(width, height)

    onLeave: {
        slideBar.cleanEvent()
        if (lesson.StackView.view)
            lesson.StackView.view.pop()
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#E4F4FD" }
            GradientStop { position: 1; color: "#FFF6DD" }
        }
    }

    TopBar {
        id: topNavigator
        objectName: "lessonTopNavigator"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        dp: lesson.dp
        title: lesson.title
        backVisible: true
        keyVisible: false
        onBackEvent: lesson.backClean()
        onCallOutEvent: slideBar.clickMove()
    }

    Flickable {
        anchors.top: topNavigator.bottom
        anchors.topMargin: 16 * lesson.dp
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.height + 40 * lesson.dp
        clip: true

        Column {
            id: content
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 36 * lesson.dp
            spacing: 18 * lesson.dp

            Item {
                width: parent.width
                height: width * 0.75
                Image {
                    id: picture
                    objectName: "lessonPicture"
                    anchors.fill: parent
                    source: lesson.firstPicture
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                }
            }
            Rectangle {
                visible: lesson.keyText !== ""
                width: parent.width
                height: keyLabel.implicitHeight + 32 * lesson.dp
                radius: 22 * lesson.dp
                color: "#D9FFFFFF"
                Text {
                    id: keyLabel
                    objectName: "lessonKey"
                    anchors.centerIn: parent
                    width: parent.width - 32 * lesson.dp
                    text: lesson.keyText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    lineHeight: 1.25
                    color: Theme.ink
                    font.family: Theme.font
                    font.pixelSize: 18 * lesson.dp
                }
            }
        }
    }

    SideBar {
        id: slideBar
        objectName: "lessonSideBar"
        anchors.top: topNavigator.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        dp: lesson.dp
    }
}
