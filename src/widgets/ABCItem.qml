import QtQuick
import Murrin.Shell
import Murrin.Widgets

// The look of a letter-strip row: the letter, framed while selected, and under it the star the
// letter has earned. In a list, a tap also makes the row the list's current (selected) one.
ABCItemRender {
    id: abc

    property real dp: 1
    // The form has been traced to its end.
    property bool starred: false

    implicitWidth: 64 * dp
    implicitHeight: 64 * dp
    isSelected: ListView.isCurrentItem

    Rectangle {
        id: selectRect
        anchors.fill: parent
        anchors.margins: 4 * abc.dp
        radius: 16 * abc.dp
        visible: abc.selectVisible
        color: "#EAF0FF"
        border.color: "#4E73D1"
        border.width: 3 * abc.dp
    }
    Text {
        id: caption
        textFormat: Text.PlainText
        anchors.centerIn: parent
        anchors.verticalCenterOffset: abc.starred ? -6 * abc.dp : 0
        text: abc.text
        color: abc.captionColor
        font.family: Theme.font
        font.pixelSize: 36 * abc.dp
        font.bold: true
    }
    Image {
        objectName: "stripStar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5 * abc.dp
        width: 17 * abc.dp
        height: width
        visible: abc.starred
        source: abc.starred ? Device.asset("Asset/ABC/star.png") : ""
        sourceSize.width: width
        sourceSize.height: height
        smooth: true
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            abc.tap()
            if (abc.ListView.view)
                abc.ListView.view.currentIndex = abc.ListView.view.indexAt(abc.x + 1, abc.y + 1)
        }
    }
}
