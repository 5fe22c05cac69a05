pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Shell
import Murrin.Widgets

// The look of the top bar: caption, back button, key button and side-bar button.
TopNavigatorGroup {
    id: bar

    property real dp: 1
    // A ring that fades in and out around the key button, inviting a first tap.
    property bool keyHint: false

    implicitHeight: 60 * dp

    Rectangle {
        anchors.fill: parent
        color: bar.topColor
    }
    // A scalloped lower edge, like a little awning: a fixed number of scallops sized to the bar
    // (22 dp on a phone), so that a change of width or density resizes them and makes none anew.
    readonly property int scallopCount: 18
    Row {
        anchors.top: parent.bottom
        anchors.topMargin: -7 * bar.dp
        anchors.horizontalCenter: parent.horizontalCenter
        Repeater {
            model: bar.width > 0 ? bar.scallopCount : 0
            Rectangle {
                width: bar.width / (bar.scallopCount - 1)
                height: width
                radius: width / 2
                color: bar.topColor
            }
        }
    }

    // The back and key buttons are made when first shown, then kept (the home screen shows
    // neither).
    property bool backMade: false
    property bool keyMade: false
    onBackVisibleChanged: if (backVisible) backMade = true
    onKeyVisibleChanged: if (keyVisible) keyMade = true
    Component.onCompleted: {
        if (backVisible)
            backMade = true
        if (keyVisible)
            keyMade = true
    }

    Repeater {
        model: bar.backMade ? 1 : 0
        delegate: RoundButton {
            id: backBtn
            objectName: "backBtn"
            anchors.left: bar.left
            anchors.leftMargin: 10 * bar.dp
            anchors.verticalCenter: bar.verticalCenter
            visible: bar.backVisible
            dp: bar.dp
            color: "#FFFFFF"
            onTapped: bar.backTap()

            // A chevron pointing back.
            Item {
                anchors.centerIn: parent
                width: 20 * bar.dp
                height: 20 * bar.dp
                Rectangle {
                    x: 3 * bar.dp; y: 8 * bar.dp
                    width: 14 * bar.dp; height: 4 * bar.dp; radius: height / 2
                    color: bar.topColor
                    rotation: -45
                    transformOrigin: Item.Left
                }
                Rectangle {
                    x: 3 * bar.dp; y: 8 * bar.dp
                    width: 14 * bar.dp; height: 4 * bar.dp; radius: height / 2
                    color: bar.topColor
                    rotation: 45
                    transformOrigin: Item.Left
                }
            }
        }
    }

    Text {
        id: titleLabel
        objectName: "titleLabel"
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 2 * 70 * bar.dp
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        color: "white"
        font.family: Theme.font
        font.pixelSize: 23 * bar.dp
        font.bold: true
        style: Text.Raised
        styleColor: "#33000000"
    }

    Repeater {
        model: bar.keyMade ? 1 : 0
        delegate: Item {
            anchors.right: sideBarBtn.left
            anchors.rightMargin: 8 * bar.dp
            anchors.verticalCenter: bar.verticalCenter
            width: keyBtn.implicitWidth
            height: keyBtn.implicitHeight
            visible: bar.keyVisible

            Rectangle {
                id: keyGlow
                objectName: "keyGlow"
                anchors.centerIn: keyBtn
                width: keyBtn.width + 14 * bar.dp
                height: width
                radius: width / 2
                visible: bar.keyHint && keyBtn.visible
                color: "#55FFFFFF"
                border.color: Theme.sun
                border.width: 4 * bar.dp
                SequentialAnimation on opacity {
                    running: bar.keyHint
                    loops: Animation.Infinite
                    NumberAnimation { to: 1; duration: 650; easing.type: Easing.InOutSine }
                    NumberAnimation { to: 0.2; duration: 650; easing.type: Easing.InOutSine }
                }
            }

            RoundButton {
                id: keyBtn
                objectName: "keyBtn"
                anchors.fill: parent
                dp: bar.dp
                color: "#FFFFFF"
                onTapped: bar.keyTap()

                Image {
                    anchors.centerIn: parent
                    width: 30 * bar.dp
                    height: width
                    fillMode: Image.PreserveAspectFit
                    source: Device.asset("Asset/learnClassAsset/key.png")
                    asynchronous: true
                }
            }
        }
    }

    RoundButton {
        id: sideBarBtn
        objectName: "sideBarBtn"
        dp: bar.dp
        anchors.right: parent.right
        anchors.rightMargin: 10 * bar.dp
        anchors.verticalCenter: parent.verticalCenter
        color: "#FFFFFF"
        onTouchedDown: bar.sideBarPress()

        Column {
            anchors.centerIn: parent
            spacing: 4 * bar.dp
            Rectangle { width: 20 * bar.dp; height: 4 * bar.dp; radius: height / 2; color: bar.topColor }
            Rectangle { width: 20 * bar.dp; height: 4 * bar.dp; radius: height / 2; color: bar.topColor }
            Rectangle { width: 20 * bar.dp; height: 4 * bar.dp; radius: height / 2; color: bar.topColor }
        }
    }
}
