import QtQuick
import Murrin.Widgets

// The look of a letter-strip row: the letter, framed while selected. In a list, a tap also
// makes the row the list's current (selected) one.
ABCItemRender {
    id: abc

    property real dp: 1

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
        anchors.centerIn: parent
        text: abc.text
        color: abc.captionColor
        font.family: Theme.font
        font.pixelSize: 36 * abc.dp
        font.bold: true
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
