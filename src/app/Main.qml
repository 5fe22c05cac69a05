import QtQuick
import Murrin.Shell
import Murrin.Widgets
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

        ScreenStackView {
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
            id: adLayer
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

        // Made only when an alert is due. Modal: a touch beside the card reaches nothing behind it.
        Loader {
            anchors.fill: parent
            active: Alerts.shown
            sourceComponent: Rectangle {
                id: dim
                color: "#66000000"
                MouseArea {
                    anchors.fill: parent
                }
                Rectangle {
                    id: alert
                    objectName: "alert"
                    readonly property real dp: Theme.dpOf(dim.width, dim.height)
                    anchors.centerIn: parent
                    width: parent.width * 0.7
                    height: message.height + ok.height + 64 * dp
                    radius: 20 * dp
                    color: "white"
                    Text {
                        id: message
                        textFormat: Text.PlainText
                        x: 16 * alert.dp
                        y: 24 * alert.dp
                        width: alert.width - 32 * alert.dp
                        text: Alerts.text
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Theme.font
                        font.pixelSize: alert.width * 0.07
                        color: Theme.ink
                    }
                    PillButton {
                        id: ok
                        objectName: "alertOk"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 16 * alert.dp
                        dp: alert.dp
                        text: "确定"
                        onTapped: Alerts.dismiss()
                    }
                }
            }
        }
    }

    SplashScreenImageSourcePNG {
        id: chooser
    }

    // While a full-screen ad stands, the back key is its own, never the screen's behind it.
    Binding {
        target: Shell
        property: "screensCovered"
        value: CustomAdvertise.isScreenShow || adLayer.fullScreenShown
    }
    Connections {
        target: Shell
        function onCoveredBack(): void { adLayer.back() }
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
