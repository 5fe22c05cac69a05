pragma Singleton
import QtQuick

// Colours, type and sizes shared by both screens.
QtObject {
    readonly property string font: "Murrin Sans"
    readonly property color sky: "#1F96D8"
    readonly property color skyDeep: "#1377B3"
    readonly property color skyPale: "#E4F4FD"
    readonly property color sun: "#FFBF53"
    readonly property color sunDeep: "#F29A1F"
    readonly property color cream: "#FFF8E6"
    readonly property color grass: "#4DD963"
    readonly property color berry: "#FF7A6B"
    readonly property color ink: "#37415C"
    readonly property color inkSoft: "#7A8499"
    readonly property color line: "#E3E8F0"

    // One density-independent pixel for a screen of w x h (a 360 x 640 phone is 1).
    function dpOf(w: real, h: real): real {
        return Math.max(0.5, Math.min(w / 360, h / 640))
    }
}
