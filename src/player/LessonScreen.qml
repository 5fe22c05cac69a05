import QtQuick
import Murrin.Widgets
import Murrin.Record
import Murrin.Video
import Murrin.Player

// The look of the lesson screen: top bar, the learn / record tabs, the two tabs and a side bar,
// and over all of them the learn tab's class video.
ClassView {
    id: lesson

    required imageUrlArray
    required mp3UrlArray
    required classStr

    readonly property real dp: Theme.dpOf(width, height)

    learn: learnTab
    record: recordPlace.item as RecordView

    onLeave: {
        slideBar.cleanEvent()
        if (lesson.ScreenStack.view)
            lesson.ScreenStack.view.pop()
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0; color: "#E4F4FD" }
            GradientStop { position: 1; color: "#FFF6DD" }
        }
    }

    TabSwitch {
        id: tabSwitch
        objectName: "tabSwitch"
        anchors.top: topNavigator.bottom
        anchors.topMargin: 12 * lesson.dp
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 40 * lesson.dp, 320 * lesson.dp)
        dp: lesson.dp
        // While the learn tab fetches or shows its network panel, the tabs stay as they are.
        locked: learnTab.maskVisible
        onTopChoose: event => lesson.tabChosen(event)
    }

    LearnTab {
        id: learnTab
        objectName: "learnTab"
        anchors.top: tabSwitch.bottom
        anchors.topMargin: 4 * lesson.dp
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        dp: lesson.dp
        visible: lesson.preChoose === "learn"
        videoUi: videoPlace.item as VideoGroup
        onLeaveScreen: lesson.leaveScreen()
        onLessonLoaded: loaded => lesson.lessonMoved(loaded)
    }

    // The record tab, made when it is first chosen and kept.
    Loader {
        id: recordPlace
        anchors.top: tabSwitch.bottom
        anchors.topMargin: 4 * lesson.dp
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        active: lesson.recordWanted
        sourceComponent: Component {
            RecordTab {
                objectName: "recordTab"
            }
        }
    }
    Binding {
        target: recordPlace.item
        property: "dp"
        value: lesson.dp
        when: recordPlace.item !== null
    }
    Binding {
        target: recordPlace.item
        property: "visible"
        value: lesson.preChoose === "record"
        when: recordPlace.item !== null
    }
    Binding {
        target: recordPlace.item
        property: "classStr"
        value: lesson.classStr
        when: recordPlace.item !== null
    }

    TopBar {
        id: topNavigator
        objectName: "lessonTopNavigator"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        dp: lesson.dp
        title: lesson.title
        backVisible: true
        // Not while the class-over panel shows: the key panel would stand over it.
        keyVisible: lesson.preChoose === "learn" && !learnTab.playOverVisible
        keyHint: lesson.keyHint
        onBackEvent: lesson.backClean()
        onKeyShowEvent: lesson.keyShowMessage()
        onCallOutEvent: slideBar.clickMove()
    }

    SideBar {
        id: slideBar
        objectName: "lessonSideBar"
        anchors.top: topNavigator.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        dp: lesson.dp
    }

    // The learn tab's class video takes the whole screen (turned, the screen on its side), as
    // the home screen's does; the learn tab shows it and hides it. Made, with its media player,
    // when a video is first asked for, and kept.
    Loader {
        id: videoPlace
        anchors.fill: parent
        active: learnTab.videoWanted
        sourceComponent: Component {
            VideoPanel {
                objectName: "videoUi"
                host: VideoGroup.Lesson
            }
        }
    }
}
