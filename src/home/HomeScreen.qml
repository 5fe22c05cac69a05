import QtQuick
import Murrin.Shell
import Murrin.Lesson
import Murrin.Widgets
import Murrin.Video
import Murrin.Game
import Murrin.Parents
import Murrin.Home

// The look of the home screen: top bar, letter chart, mode tabs and the places of the overlays.
MurrinView {
    id: home
    objectName: "homeScreen"

    readonly property real dp: Theme.dpOf(width, height)
    readonly property real sideMargin: 18 * dp
    readonly property real cellGap: 12 * dp
    readonly property real cellSize: Math.min((width - 2 * sideMargin - 2 * cellGap) / 3, 170 * dp)
    readonly property bool showMarks: !Config.isVideoModel && !Config.isWriteModel

    slideBar: sidePlace.item as SlideBar
    videoUi: videoPlace.item as VideoGroup
    parentsCorner: cornerPlace.item as ParentsCorner
    // The game, once made: told what to do through this screen's signals, read through its state.
    readonly property PlayGameGroup game: gamePlace.item as PlayGameGroup
    gameInnerOpen: home.game ? home.game.innerOpen : false
    onGameOpened: if (home.game) home.game.continueGame()
    onGameClosed: if (home.game) home.game.cleanAll()
    onGameBack: if (home.game) home.game.closeInner()

    // The hosted screens, compiled after the screen's first frame (see internal/HomeFeatureSet.qml).
    readonly property HomeFeatures features: featureSet.item as HomeFeatures
    // A lesson asked for before its screen compiled opens when it has.
    property bool lessonWanted: false
    property readyLesson wantedLesson

    function openLesson(): void {
        if (!home.lessonWanted || !home.features || !home.ScreenStack.view)
            return
        home.lessonWanted = false
        // Made over the next frames while the chart stays as it is, then slid in: the tap never
        // holds the screen for the whole of its making.
        home.ScreenStack.view.pushAsync(home.features.lessonScreen, {
            imageUrlArray: home.wantedLesson.imageUrlArray,
            mp3UrlArray: home.wantedLesson.mp3UrlArray,
            classStr: home.wantedLesson.classStr
        })
    }

    onPushClassView: lesson => {
        home.wantedLesson = lesson
        home.lessonWanted = true
        home.openLesson()
    }
    onFeaturesChanged: home.openLesson()
    ScreenStack.onActivated: home.becameActive()

    states: [
        State { name: "videoSelect" },
        State { name: "learnSelect" },
        State { name: "gameSelect" },
        State { name: "writeSelect" }
    ]

    Loader {
        id: featureSet
        active: home.drawn
        asynchronous: true
        source: "internal/HomeFeatureSet.qml"
    }

    Sky {
        anchors.fill: parent
        dp: home.dp
        clouds: home.drawn
    }

    ChartListView {
        id: imageList
        objectName: "imageList"
        anchors.top: topNavigator.bottom
        anchors.bottom: tabBar.top
        anchors.left: parent.left
        anchors.right: parent.right
        topMargin: 14 * home.dp
        bottomMargin: 18 * home.dp
        home: home
        dp: home.dp
        cellSize: home.cellSize
        cellGap: home.cellGap
        showMarks: home.showMarks
        hint: home.state === "learnSelect" ? "点一点字母，开始学习吧"
            : home.state === "writeSelect" ? "点一点字母，一起来写一写"
            : "点一点字母，看字母动画"
        header: ChartHint {}
        delegate: ChartRowLoader {}
        oneRow: Component {
            OneRow {}
        }
        twoRow: Component {
            TwoRow {}
        }
        threeRow: Component {
            ThreeRow {}
        }
    }

    // The four mode tabs.
    Item {
        id: tabBar
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 88 * home.dp

        Rectangle {
            anchors.fill: parent
            anchors.topMargin: -4 * home.dp
            radius: 28 * home.dp
            color: "#1A1F5E8C"
        }
        Rectangle {
            anchors.fill: parent
            radius: 28 * home.dp
            color: "white"
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: "white"
            }
        }
        // The selected tab's face, under the tabs; it slides to the tab of a new mode.
        Item {
            id: tabFace
            objectName: "tabFace"
            readonly property real tabWidth: (tabBar.width - 12 * home.dp) / 4
            // The tab of the current mode, in the tabs' order; the tabs read it too.
            readonly property int index: home.state === "learnSelect" ? 1
                : home.state === "gameSelect" ? 2
                : home.state === "writeSelect" ? 3 : 0
            x: 6 * home.dp + index * tabWidth
            y: 6 * home.dp
            width: tabWidth
            height: tabBar.height - 12 * home.dp
            Behavior on x {
                NumberAnimation { duration: 160; easing.type: Easing.OutCubic }
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 5 * home.dp
                radius: 20 * home.dp
                color: "#FFBF53"
                Rectangle {
                    anchors.fill: parent
                    anchors.topMargin: parent.height - 5 * home.dp
                    radius: 20 * home.dp
                    color: "#F29A1F"
                    z: -1
                }
            }
        }
        Row {
            anchors.fill: parent
            anchors.margins: 6 * home.dp
            ModeButton {
                objectName: "video"
                width: (tabBar.width - 12 * home.dp) / 4
                height: tabBar.height - 12 * home.dp
                dp: home.dp
                icon: "Asset/Icon/tv.png"
                caption: "看视频"
                selected: tabFace.index === 0
                onPressed: home.tabPressed("video")
            }
            ModeButton {
                objectName: "learn"
                width: (tabBar.width - 12 * home.dp) / 4
                height: tabBar.height - 12 * home.dp
                dp: home.dp
                icon: "Asset/Icon/book.png"
                caption: "学字母"
                selected: tabFace.index === 1
                onPressed: home.tabPressed("learn")
            }
            ModeButton {
                objectName: "game"
                width: (tabBar.width - 12 * home.dp) / 4
                height: tabBar.height - 12 * home.dp
                dp: home.dp
                icon: "Asset/Icon/game.png"
                caption: "玩游戏"
                selected: tabFace.index === 2
                onPressed: home.tabPressed("game")
            }
            ModeButton {
                objectName: "write"
                width: (tabBar.width - 12 * home.dp) / 4
                height: tabBar.height - 12 * home.dp
                dp: home.dp
                icon: "Asset/Icon/memo.png"
                caption: "练书写"
                selected: tabFace.index === 3
                onPressed: home.tabPressed("write")
            }
        }
    }

    // The game's place, under the top bar so that its back button stays at hand.
    Loader {
        id: gamePlace
        objectName: "gameGroup"
        anchors.top: topNavigator.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: home.gameVisible
        opacity: home.gameOpen ? 1 : 0
        // Made when the game first opens, then kept.
        active: home.gameWanted
        sourceComponent: home.features ? home.features.game : null
        // Made after the game was opened (its type compiled late): the board is dealt now.
        onLoaded: if (home.gameOpen && home.game) home.game.continueGame()
        Behavior on opacity {
            NumberAnimation { duration: 300 }
        }
        // Faded out after the game closed (also when it closed before it had faded in at all).
        readonly property bool fadedOut: opacity === 0 && !home.gameOpen
        onFadedOutChanged: if (fadedOut) home.gameFadedOut()
        // Under the game: a touch on a cell that takes none (found, or fading) reaches no chart
        // cell or tab below.
        MouseArea {
            anchors.fill: parent
        }
    }
    Binding {
        target: gamePlace.item
        property: "visible"
        value: home.gameVisible
        when: gamePlace.item !== null
    }
    Binding { target: gamePlace.item; property: "dp"; value: home.dp; when: gamePlace.item !== null }
    // Hidden, the game says so.
    Connections {
        target: home.game
        function onCloseGame() { home.closeGame() }
    }

    TopBar {
        id: topNavigator
        objectName: "topNavigator"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        dp: home.dp
        title: "字母乐园"
        keyVisible: false
        backVisible: home.gameOpen
        onBackEvent: home.leaveGame()
        onCallOutEvent: home.callOut()
    }

    // The video panel, made the first time a video is asked for and kept; it shows itself while
    // Config.videoVisible holds.
    Loader {
        id: videoPlace
        anchors.fill: parent
        active: false
        sourceComponent: home.features ? home.features.videoPanel : null
    }
    Connections {
        target: Config
        function onVideoVisibleChanged(): void {
            if (Config.videoVisible)
                videoPlace.active = true
        }
    }
    // The handwriting screen, made when first shown and kept (its letter and strokes stay while
    // it is hidden); it shows itself while Config.writeVisible.
    Loader {
        id: writeLoader
        anchors.fill: parent
        active: false
        sourceComponent: home.features ? home.features.handWriting : null
    }
    Connections {
        target: Config
        function onWriteVisibleChanged(): void {
            if (Config.writeVisible)
                writeLoader.active = true
        }
    }

    // The side bar, made as soon as it has compiled (it is hidden until the menu is tapped).
    Loader {
        id: sidePlace
        anchors.top: topNavigator.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        asynchronous: true
        sourceComponent: home.features ? home.features.sideBar : null
    }
    Binding { target: sidePlace.item; property: "dp"; value: home.dp; when: sidePlace.item !== null }

    // Takes every touch while a download runs.
    Rectangle {
        id: topMask
        objectName: "topMask"
        anchors.fill: parent
        visible: home.maskVisible
        color: "#661B2A40"
        MouseArea {
            anchors.fill: parent
        }
    }

    ProgressPopUp {
        id: popUpProgress
        objectName: "popUpProgress"
        anchors.centerIn: parent
        width: Math.min(parent.width * 0.84, 360 * home.dp)
        height: implicitHeight
        dp: home.dp
        visible: home.popUpVisible
        rate: home.popUpRate
        onClosePopUp: home.popUpClosed()
    }

    // The network panel and the exit prompt are made when first shown, then kept.
    Loader {
        id: netGroup
        objectName: "netGroup"
        anchors.fill: parent
        visible: home.netVisible
        active: false
        sourceComponent: Component {
            NetPanel {
                // A lesson the server sent wrong is not the network's fault: neither the picture
                // nor the words say network then.
                title: DownLoad.refused ? "这一课现在打不开" : "网络好像断开了"
                hint: DownLoad.refused ? "请以后再试" : "请检查网络，再点一下字母就能接着下载"
                picture: Device.asset(DownLoad.refused ? "Asset/Icon/tv.png" : "Asset/Icon/antenna.png")
            }
        }
    }
    Connections {
        target: netGroup.item as NetPanel
        function onPressed(): void { home.netPressed() }
    }

    Loader {
        id: estimateView
        objectName: "estimateView"
        anchors.fill: parent
        visible: home.exitPromptVisible
        active: false
        sourceComponent: Component {
            ExitPrompt {}
        }
    }
    Connections {
        target: estimateView.item as ExitPrompt
        function onLeave(): void { home.exitApp() }
        function onStay(): void { home.exitPromptVisible = false }
    }

    // The parents' corner, over everything, made when a grown-up first opens it, then kept.
    Loader {
        id: cornerPlace
        anchors.fill: parent
        active: home.cornerWanted
        sourceComponent: home.features ? home.features.parentsCorner : null
    }
    Binding { target: cornerPlace.item; property: "dp"; value: home.dp; when: cornerPlace.item !== null }

    Connections {
        target: home
        function onNetVisibleChanged(): void {
            if (home.netVisible)
                netGroup.active = true
        }
        function onExitPromptVisibleChanged(): void {
            if (home.exitPromptVisible)
                estimateView.active = true
        }
    }
}
