import QtQuick
import Murrin.Widgets
import Murrin.Player
import Murrin.Video
import Murrin.Game
import Murrin.Handwriting
import Murrin.Parents
import Murrin.Home

// What the home screen hosts, compiled on the loader thread after the home screen's first frame.
HomeFeatures {
    sideBar: Component {
        SideBar {
            objectName: "sideBar"
            parentsEntry: true
        }
    }
    lessonScreen: Component {
        LessonScreen {}
    }
    videoPanel: Component {
        VideoPanel {
            objectName: "videoUi"
            host: VideoGroup.Home
        }
    }
    handWriting: Component {
        HandWriteScreen {}
    }
    game: Component {
        GameScreen {}
    }
    parentsCorner: Component {
        ParentsCornerScreen {}
    }
}
