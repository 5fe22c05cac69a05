import QtQuick

// A soft white cloud of the home screen's sky.
Item {
    height: width * 0.45
    opacity: 0.75

    Rectangle { x: 0; y: parent.height * 0.35; width: parent.width; height: parent.height * 0.65; radius: height / 2; color: "white" }
    Rectangle { x: parent.width * 0.18; y: 0; width: parent.width * 0.42; height: width; radius: width / 2; color: "white" }
    Rectangle { x: parent.width * 0.45; y: parent.height * 0.15; width: parent.width * 0.34; height: width; radius: width / 2; color: "white" }
}
