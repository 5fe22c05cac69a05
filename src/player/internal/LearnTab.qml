import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Player

// The look of the learn tab: the picture, its progress, the controls and the subtitles, with the
// key panel, the class-over panel, the network panel and the download pop-up above them.
LearnClassView {
    id: learn

    property real dp: 1
    // The picture gives way where the screen is short (a small phone with a banner), so that the
    // controls and two whole subtitle rows still fit below it; it never grows.
    readonly property real pictureFit: {
        const below = 8 * dp + 10 * dp + progressGroup.height + 8 * dp + controlBtn.height + 8 * dp
                      + subGroup.leastHeight + 10 * dp
        if (height <= 0 || !(Config.pictureHeight > 0))
            return 1
        return Math.max(0.5, Math.min(1, (height - below) / Config.pictureHeight))
    }

    movePictureGroup: carousel
    subGroup: subGroup
    controlSub: controlSub
    messageGroup: messageGroup
    popUpProgress: popUpProgress

    // The picture, on a white card; a drag across it turns the page.
    Rectangle {
        id: frame
        x: (learn.width - width) / 2
        y: 8 * learn.dp
        width: Config.pictureWidth * learn.pictureFit
        height: Config.pictureHeight * learn.pictureFit
        radius: 20 * learn.dp
        color: "white"
        border.color: "#D6EEFB"
        border.width: 2 * learn.dp
        scale: swipeArea.pressed ? 0.985 : 1
        Behavior on scale {
            NumberAnimation { duration: 120 }
        }

        PictureCarousel {
            id: carousel
            objectName: "movePictureGroup"
            anchors.fill: parent
            dp: learn.dp
            onMoveEnd: event => learn.moveEnd(event)
        }
        MouseArea {
            id: swipeArea
            objectName: "swipeArea"
            property real startX: 0
            property real startY: 0
            anchors.fill: parent
            onPressed: mouse => { startX = mouse.x; startY = mouse.y }
            onReleased: mouse => learn.swipe(mouse.x - startX, mouse.y - startY)
        }
    }

    PictureProgress {
        id: progressGroup
        objectName: "progressGroup"
        anchors.top: frame.bottom
        anchors.topMargin: 10 * learn.dp
        anchors.horizontalCenter: parent.horizontalCenter
        width: frame.width - 24 * learn.dp
        dp: learn.dp
        progress: learn.pictureProgress
    }

    ControlBar {
        id: controlBtn
        objectName: "controlBtn"
        anchors.top: progressGroup.bottom
        anchors.topMargin: 8 * learn.dp
        anchors.horizontalCenter: parent.horizontalCenter
        width: Config.pictureWidth
        dp: learn.dp
        isStop: learn.stopBoolean
        enabled: learn.controlEnabled
        onControlPlay: event => learn.controlPlay(event)
    }

    SubtitleList {
        id: subGroup
        objectName: "subGroup"
        anchors.top: controlBtn.bottom
        anchors.topMargin: 8 * learn.dp
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10 * learn.dp
        anchors.horizontalCenter: parent.horizontalCenter
        width: Config.pictureWidth
        dp: learn.dp
        onSubItemClick: event => learn.subItemClick(event)
    }

    // Floats just above the subtitle button, over the foot of the picture: never over a line
    // of the list.
    SubModeSelector {
        id: controlSub
        objectName: "controlSub"
        anchors.right: controlBtn.right
        anchors.bottom: controlBtn.top
        anchors.bottomMargin: 2 * learn.dp
        dp: learn.dp
        onChangeSub: event => learn.changeSub(event)
    }

    // The class is over: a trophy, the three choices and a close button.
    Item {
        id: playOverGroup
        objectName: "playOverGroup"
        anchors.fill: parent
        visible: learn.playOverVisible

        Rectangle {
            anchors.fill: parent
            color: "#991B2A40"
            MouseArea {
                anchors.fill: parent
            }
        }
        Rectangle {
            id: overCard
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: learn.adPngVisible ? -36 * learn.dp : 0
            width: Math.min(parent.width - 32 * learn.dp, 380 * learn.dp)
            height: overColumn.implicitHeight + 48 * learn.dp
            radius: 30 * learn.dp
            color: "white"
            border.color: Theme.sun
            border.width: 4 * learn.dp

            Column {
                id: overColumn
                anchors.centerIn: parent
                width: parent.width - 32 * learn.dp
                spacing: 12 * learn.dp
                Image {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 72 * learn.dp
                    height: width
                    source: Device.asset("Asset/Icon/medal.png")
                    sourceSize.width: 160
                    sourceSize.height: 160
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "真棒！这一课学完啦"
                    wrapMode: Text.Wrap
                    color: Theme.ink
                    font.family: Theme.font
                    font.pixelSize: 24 * learn.dp
                    font.bold: true
                }
                EndChoices {
                    id: endControl
                    objectName: "endControl"
                    width: parent.width
                    dp: learn.dp
                    onEndControlPlay: event => learn.endControlPlay(event)
                }
            }
        }
        PictureButton {
            objectName: "playOverClose"
            anchors.right: overCard.right
            anchors.top: overCard.top
            anchors.rightMargin: -8 * learn.dp
            anchors.topMargin: -12 * learn.dp
            dp: learn.dp
            size: 50 * learn.dp
            source: Device.asset("Asset/learnClassAsset/close.png")
            onTapped: learn.closePlayOver()
        }
        // A quiet picture while a banner shows below; it takes no touch.
        Image {
            id: adPng
            objectName: "adPng"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.top: overCard.bottom
            anchors.topMargin: 14 * learn.dp
            width: 48 * learn.dp
            height: width
            visible: learn.adPngVisible
            source: Device.asset("Asset/Icon/rest.png")
            sourceSize.width: 112
            sourceSize.height: 112
        }
    }

    // The key panel over its backdrop; a tap beside the card closes it too.
    Rectangle {
        id: messageBackGroup
        objectName: "messageBackGroup"
        anchors.fill: parent
        visible: messageGroup.visible
        color: "#991B2A40"
        MouseArea {
            anchors.fill: parent
            onClicked: learn.hideMessage()
        }
    }
    KeyPanel {
        id: messageGroup
        objectName: "messageGroup"
        anchors.centerIn: parent
        width: Math.min(parent.width - 40 * learn.dp, 420 * learn.dp)
        height: Math.min(parent.height - 40 * learn.dp, implicitHeight)
        dp: learn.dp
    }

    // Takes every touch while another lesson is fetched or the network panel shows.
    Rectangle {
        id: topMask
        objectName: "learnMask"
        anchors.fill: parent
        visible: learn.maskVisible
        color: "#661B2A40"
        MouseArea {
            anchors.fill: parent
        }
    }

    ProgressPopUp {
        id: popUpProgress
        objectName: "learnPopUp"
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.84, 360 * learn.dp)
        height: implicitHeight
        dp: learn.dp
        // Under the network panel it waits unseen (the back key still closes it).
        visible: learn.popUpVisible && !learn.netVisible
        onClosePopUp: learn.cancelFetch()
    }

    NetPanel {
        id: netGroup
        objectName: "learnNet"
        anchors.fill: parent
        dp: learn.dp
        hint: learn.netHint
        visible: learn.netVisible
        onPressed: learn.netPressed()
    }
}
