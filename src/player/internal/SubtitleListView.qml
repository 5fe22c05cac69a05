import QtQuick

// The subtitle list's scrolling list; its rows take their size from it.
ListView {
    property real dp: 1

    clip: true
    highlightFollowsCurrentItem: false
    boundsBehavior: Flickable.StopAtBounds
}
