import QtQuick
import Murrin.Widgets
import Murrin.Player

// The look of the subtitle list: the picture's lines over a white card, the current one in view.
// The list shows whole rows only: its view is as tall as the rows that fit, never cutting a row
// through its text.
SubGroup {
    id: group

    property real dp: 1
    readonly property real margin: 8 * dp
    // The least room the list asks of the screen: two whole rows, one of the three usual lines
    // (study, local, phonetic) and one whose local line wraps once, as rows lay them out.
    readonly property real leastHeight: 2 * Math.max(52 * dp, sample.implicitHeight - extraLine.height
                                                     + 14 * dp) + extraLine.height + 4 * dp + 2 * margin

    onScrollTo: index => group.place(index)
    onHeightChanged: group.placeLater()

    // Shows rows from the given one down, as many as fit whole, then those above it that still fit.
    function place(index: int) {
        const count = list1.count
        if (count === 0 || height <= 0)
            return
        const room = height - 2 * margin
        // Rows are made when the view lays out; a list not laid out yet is placed when its rows come.
        list1.forceLayout()
        if (!list1.itemAtIndex(Math.max(0, Math.min(index, count - 1))))
            return
        const rowHeight = i => {
            const row = list1.itemAtIndex(i)
            return row ? row.height : 0
        }
        let first = Math.max(0, Math.min(index, count - 1))
        let last = first
        let used = rowHeight(first)
        while (last + 1 < count && used + rowHeight(last + 1) <= room)
            used += rowHeight(++last)
        while (first > 0 && used + rowHeight(first - 1) <= room)
            used += rowHeight(--first)
        list1.height = Math.max(0, Math.min(used, room))
        list1.forceLayout()
        list1.positionViewAtIndex(first, ListView.Beginning)
        placed = first
    }
    // The row that heads the view.
    property int placed: 0
    function placeLater() {
        placing.restart()
    }
    // Placed once the list has its new size.
    Timer {
        id: placing
        interval: 0
        onTriggered: group.place(group.currentIndex >= 0 ? group.currentIndex : group.placed)
    }

    // The lines of a row, never shown: what their room is, measured as a row measures it.
    Column {
        id: sample
        visible: false
        spacing: 1 * group.dp
        Text {
            text: "Aa"
            font.family: Theme.font
            font.pixelSize: 18 * group.dp
            font.bold: true
        }
        Text {
            text: "大写 Aa"
            font.family: Theme.font
            font.pixelSize: 18 * group.dp
        }
        Text {
            text: "/ðɪs ɪz ˈlɛtər eɪ/"
            font.family: Theme.font
            font.pixelSize: 14 * group.dp
        }
        Text {
            id: extraLine
            text: "大写 Aa"
            font.family: Theme.font
            font.pixelSize: 18 * group.dp
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 22 * group.dp
        color: "white"
        border.color: "#D6EEFB"
        border.width: 2 * group.dp
    }
    SubtitleListView {
        id: list1
        objectName: "list1"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: group.margin
        height: Math.max(0, parent.height - 2 * group.margin)
        dp: group.dp
        model: group.ac
        currentIndex: group.currentIndex
        // Every row is made, so that each one's height is known when the view is placed.
        cacheBuffer: 100000
        snapMode: ListView.SnapToItem
        delegate: SubtitleRow {}
        // A row that grows or shrinks (its text laid out again) moves the rows below it.
        onContentHeightChanged: group.place(group.currentIndex >= 0 ? group.currentIndex : group.placed)
        // A flick by the child ends on a whole row at the top.
        onMovementEnded: {
            const top = indexAt(width / 2, contentY + 1)
            if (top >= 0)
                group.place(top)
        }
    }
}
