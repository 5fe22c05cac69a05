import QtQuick
import Murrin.Widgets
import Murrin.Player

// The look of one subtitle row: its text on a soft card, highlighted while it is the current line.
SubItemRender {
    id: row

    required property var modelData
    required property int index
    readonly property SubtitleListView view: ListView.view as SubtitleListView
    readonly property real dp: view ? view.dp : 1

    width: view ? view.width : 0
    list: view ? view.parent as SubGroup : null
    record: modelData
    itemIndex: index
    implicitHeight: Math.max(52 * dp, subTxt.implicitHeight + 20 * dp)

    Rectangle {
        id: moveColor
        anchors.fill: parent
        anchors.topMargin: 3 * row.dp
        anchors.bottomMargin: 3 * row.dp
        radius: 16 * row.dp
        color: area.pressed ? "#FFF1CF" : "#F7FBFE"
        border.color: "#E1EEF7"
        border.width: 1
    }
    Rectangle {
        id: selectColor
        objectName: "selectColor"
        anchors.fill: moveColor
        radius: moveColor.radius
        visible: row.isSelected
        color: "#FFF4D6"
        border.color: Theme.sun
        border.width: 3 * row.dp
    }
    Text {
        id: subTxt
        objectName: "subTxt"
        anchors.verticalCenter: parent.verticalCenter
        x: 16 * row.dp
        width: parent.width - 32 * row.dp
        text: row.subTxt
        wrapMode: Text.Wrap
        lineHeight: 1.1
        color: row.isSelected ? "#C2561B" : Theme.ink
        font.family: Theme.font
        font.pixelSize: 18 * row.dp
        font.bold: row.isSelected
    }
    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: row.tap()
    }
}
