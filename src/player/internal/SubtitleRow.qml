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
    implicitHeight: Math.max(52 * dp, lineColumn.implicitHeight + 14 * dp)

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
    // The lines of the row: the study language bold, the local language, the phonetic line small.
    readonly property list<string> lines: row.subTxt.split("\n")

    Column {
        id: lineColumn
        objectName: "subTxt"
        anchors.verticalCenter: parent.verticalCenter
        x: 16 * row.dp
        width: parent.width - 32 * row.dp
        spacing: 1 * row.dp
        Line {
            width: lineColumn.width
            dp: row.dp
            selected: row.isSelected
            text: row.lines.length > 0 ? row.lines[0] : ""
        }
        Line {
            width: lineColumn.width
            dp: row.dp
            selected: row.isSelected
            text: row.lines.length > 1 ? row.lines[1] : ""
        }
        Line {
            width: lineColumn.width
            dp: row.dp
            selected: row.isSelected
            text: row.lines.length > 2 ? row.lines.slice(2).join("\n") : ""
        }
    }

    component Line: Text {
        id: line
        textFormat: Text.PlainText
        property real dp: 1
        property bool selected: false
        readonly property bool phonetic: text.startsWith("/")
        visible: text !== ""
        wrapMode: Text.Wrap
        color: phonetic ? Theme.inkSoft : (selected ? "#C2561B" : Theme.ink)
        font.family: Theme.font
        font.pixelSize: (phonetic ? 14 : 18) * line.dp
        font.bold: selected && !phonetic
    }

    MouseArea {
        id: area
        anchors.fill: parent
        onClicked: row.tap()
    }
}
