import QtQuick
import Murrin.Widgets
import Murrin.Player

// The look of the subtitle-mode selector: three round options on a floating card.
ChangeSubGroup {
    id: selector

    property real dp: 1

    implicitWidth: row.implicitWidth + 20 * dp
    implicitHeight: 70 * dp
    visible: false

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 4 * selector.dp
        radius: 26 * selector.dp
        color: "#331F5E8C"
    }
    Rectangle {
        anchors.fill: parent
        anchors.bottomMargin: 4 * selector.dp
        radius: 26 * selector.dp
        color: "white"
        border.color: "#1F96D8"
        border.width: 2 * selector.dp
    }
    Row {
        id: row
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -2 * selector.dp
        spacing: 10 * selector.dp
        Option {
            objectName: "cBtn"
            dp: selector.dp
            caption: "中文"
            fill: selector.fristColor
            label: selector.fristLabelColor
            onTapped: selector.tap(0)
        }
        Option {
            objectName: "cjBtn"
            dp: selector.dp
            caption: "中英"
            fill: selector.secondColor
            label: selector.secondLabelColor
            onTapped: selector.tap(1)
        }
        Option {
            objectName: "jBtn"
            dp: selector.dp
            caption: "全部"
            fill: selector.thridColor
            label: selector.thridLabelColor
            onTapped: selector.tap(2)
        }
    }

    component Option: Item {
        id: option
        property real dp: 1
        property string caption
        property color fill
        property color label
        signal tapped()
        width: 54 * option.dp
        height: width

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: option.fill
            border.color: "#1F96D8"
            border.width: 2 * option.dp
            scale: area.pressed ? 0.88 : 1
            Behavior on scale {
                NumberAnimation { duration: 90 }
            }
            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: option.caption
                color: option.label
                font.family: Theme.font
                font.pixelSize: 17 * option.dp
                font.bold: true
            }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: option.tapped()
        }
    }
}
