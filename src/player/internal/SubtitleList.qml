import QtQuick
import Murrin.Player

// The look of the subtitle list: the picture's lines over a white card, the current one in view.
SubGroup {
    id: group

    property real dp: 1

    onScrollTo: index => list1.positionViewAtIndex(index, ListView.Contain)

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
        anchors.fill: parent
        anchors.margins: 8 * group.dp
        dp: group.dp
        model: group.ac
        currentIndex: group.currentIndex
        delegate: SubtitleRow {}
    }
}
