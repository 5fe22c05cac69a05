pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Widgets
import Murrin.Parents

// The look of the parents' corner: a full screen for a grown-up, with its own header and close
// control; the summary, the two weeks' chart and the 26 letters scroll beneath it. A letter's
// detail, the confirmation and a short notice stand over them.
ParentsCorner {
    id: corner
    objectName: "parentsCorner"

    property real dp: 1
    // A letter's row, in dp (LetterRows.qml).
    readonly property real letterRowHeight: 66

    // Nothing beneath is reached while the corner shows.
    MouseArea {
        anchors.fill: parent
    }
    Rectangle {
        anchors.fill: parent
        color: "#F3F6FA"
    }

    CornerHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        z: 2
        dp: corner.dp
        title: corner.detailIndex >= 0 ? "字母 " + corner.detailLetter + corner.detailLetter.toLowerCase() : "家长中心"
        subtitle: corner.detailIndex >= 0 ? "" : "孩子在这台设备上的学习记录"
        backShown: corner.detailIndex >= 0
        onBack: corner.closeDetail()
        onClose: corner.close()
    }

    Flickable {
        id: page
        objectName: "cornerPage"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: content.height + 24 * corner.dp
        clip: true
        visible: corner.detailIndex < 0
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            x: 14 * corner.dp
            y: 12 * corner.dp
            width: page.width - 28 * corner.dp
            spacing: 12 * corner.dp

            EmptyState {
                objectName: "emptyState"
                width: parent.width
                visible: corner.empty
                dp: corner.dp
            }

            SummaryCard {
                objectName: "summary"
                width: parent.width
                visible: !corner.empty
                dp: corner.dp
                started: corner.started
                finished: corner.finished
                hasBestTime: corner.hasBestTime
                bestTime: corner.bestTime
                bestWrong: corner.bestWrong
            }

            DayChart {
                objectName: "dayChart"
                width: parent.width
                visible: !corner.empty
                dp: corner.dp
                days: corner.days
                scaleMinutes: corner.chartMinutes
                totalMinutes: corner.chartTotalMinutes
            }

            Text {
                visible: !corner.empty
                x: 4 * corner.dp
                text: "每个字母"
                color: Theme.ink
                font.family: Theme.font
                font.pixelSize: 18 * corner.dp
                font.bold: true
            }
            Text {
                visible: !corner.empty
                x: 4 * corner.dp
                width: parent.width - 8 * corner.dp
                wrapMode: Text.Wrap
                text: "听完：课程从头听到最后一句的次数；跟读：录过音的句子；描红：大写和小写各一颗星；认错：游戏里点错的次数。听完、每句都跟读、得到两颗星，就是学完了（绿色）。点一个字母看它的录音。"
                color: Theme.inkSoft
                font.family: Theme.font
                font.pixelSize: 13 * corner.dp
            }

            // The 26 rows are made between the frames after the corner's first one (most of them
            // stand below the fold), then kept; the card has their height meanwhile.
            Rectangle {
                visible: !corner.empty
                width: parent.width
                height: rows.status === Loader.Ready ? rows.height : 26 * corner.letterRowHeight * corner.dp
                radius: 18 * corner.dp
                color: "white"
                Loader {
                    id: rows
                    objectName: "letterRows"
                    width: parent.width
                    active: corner.drawn
                    asynchronous: true
                    source: "internal/LetterRows.qml"
                }
                Binding { target: rows.item; property: "corner"; value: corner; when: rows.item !== null }
                Binding { target: rows.item; property: "dp"; value: corner.dp; when: rows.item !== null }
            }

            // The two actions, each confirmed first.
            Column {
                visible: !corner.empty
                width: parent.width
                spacing: 10 * corner.dp
                topPadding: 6 * corner.dp
                PillButton {
                    objectName: "deleteRecordings"
                    width: parent.width
                    dp: corner.dp
                    enabled: !corner.busy
                    opacity: enabled ? 1 : 0.5
                    color: "white"
                    edgeColor: Theme.line
                    textColor: Theme.berry
                    text: corner.busy ? "正在删除录音…" : "删除全部录音（" + corner.takes + " 段）"
                    onTapped: corner.ask("recordings")
                }
                PillButton {
                    objectName: "resetProgress"
                    width: parent.width
                    dp: corner.dp
                    enabled: !corner.busy
                    opacity: enabled ? 1 : 0.5
                    color: "white"
                    edgeColor: Theme.line
                    textColor: Theme.ink
                    text: "重置全部学习进度"
                    onTapped: corner.ask("progress")
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    text: "这些记录只保存在这台设备上，不会上传。已下载的课程不受影响。"
                    color: Theme.inkSoft
                    font.family: Theme.font
                    font.pixelSize: 12 * corner.dp
                }
            }
        }
    }

    LetterDetail {
        objectName: "letterDetail"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: corner.detailIndex >= 0
        dp: corner.dp
        corner: corner
    }

    ConfirmPanel {
        objectName: "confirmPanel"
        anchors.fill: parent
        z: 3
        visible: corner.confirming !== ""
        dp: corner.dp
        action: corner.confirming
        takes: corner.takes
        onYes: corner.confirm()
        onNo: corner.cancelConfirm()
    }

    // A short word after an action.
    Rectangle {
        objectName: "notice"
        z: 4
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28 * corner.dp
        width: noticeText.implicitWidth + 40 * corner.dp
        height: 44 * corner.dp
        radius: height / 2
        color: "#E637415C"
        opacity: corner.notice !== "" ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 200 }
        }
        Text {
            id: noticeText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: corner.notice
            color: "white"
            font.family: Theme.font
            font.pixelSize: 16 * corner.dp
        }
    }
}
