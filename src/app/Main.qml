import QtQuick
import QtQuick.Controls.Basic
import Murrin.Shell
import Murrin.Ads
import Murrin.Home

Window {
    id: window

    // A desktop build simulates the phone; it shrinks to fit a smaller monitor.
    readonly property real phoneWidth: Device.isDesktop ? Config.screenWidth : width
    readonly property real phoneHeight: Device.isDesktop ? Config.screenHeight : height
    readonly property real fit: (!Device.isDesktop || Qt.platform.pluginName === "offscreen")
                                ? 1 : Math.min(1, Screen.desktopAvailableHeight * 0.92 / Config.screenHeight)

    width: Device.isDesktop ? Config.screenWidth * fit : Screen.width
    height: Device.isDesktop ? Config.screenHeight * fit : Screen.height
    visible: true
    title: "字母乐园"
    color: "black"

    Item {
        id: phone
        width: window.phoneWidth
        height: window.phoneHeight
        scale: window.fit
        transformOrigin: Item.TopLeft
        clip: true

        StackView {
            id: stack
            objectName: "screenStack"
            width: parent.width
            // A banner at the screen's edge shortens the root view, so that it covers nothing.
            height: Device.rootViewHeight < 0 ? parent.height
                    : Math.min(parent.height, parent.height * Device.rootViewHeight / Config.screenHeight)
            onCurrentItemChanged: Shell.activeScreen = currentItem
        }

        // The desktop's simulated ads; a device's ad extension draws its own.
        // Sized from the start (anchors apply only once it is complete), so that what it draws
        // is laid out once, at its size.
        AdLayer {
            width: phone.width
            height: phone.height
        }

        Image {
            id: splash
            objectName: "launchImage"
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            // Read ahead while the window's types compiled (the composition's LaunchImage).
            source: "image://launch/" + chooser.path
            visible: opacity > 0
            Behavior on opacity {
                NumberAnimation { duration: 300 }
            }
        }

        // Made only when an alert is due: the controls cost start-up time otherwise.
        Loader {
            anchors.fill: parent
            active: Alerts.shown
            sourceComponent: Item {
                Popup {
                    id: alert
                    objectName: "alert"
                    anchors.centerIn: parent
                    width: parent.width * 0.7
                    modal: true
                    visible: Alerts.shown
                    closePolicy: Popup.NoAutoClose
                    background: Rectangle {
                        radius: 20
                        color: "white"
                    }
                    contentItem: Column {
                        spacing: 24
                        padding: 16
                        Text {
                            width: alert.width - 64
                            text: Alerts.text
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: alert.width * 0.07
                            color: "#333333"
                        }
                        Button {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "确定"
                            onClicked: Alerts.dismiss()
                        }
                    }
                }
            }
        }
    }

    SplashScreenImageSourcePNG {
        id: chooser
    }

    Connections {
        target: Shell
        function onShowHome(): void {
            stack.push(homeScreen)
            splash.opacity = 0
        }
    }

    Component {
        id: homeScreen
        HomeScreen {}
    }
}
