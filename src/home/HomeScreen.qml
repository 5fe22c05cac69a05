import QtQuick
import QtQuick.Controls
import Murrin.Shell
import Murrin.Home

MurrinView {
    id: home

    Rectangle {
        anchors.fill: parent
        color: "#E8F6FF"
    }

    Rectangle {
        id: estimateView
        objectName: "estimateView"
        anchors.fill: parent
        visible: home.exitPromptVisible
        color: "#99000000"

        MouseArea {
            anchors.fill: parent
        }

        Rectangle {
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: width * 0.55
            radius: 24
            color: "white"

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: parent.height * 0.16
                text: "要离开字母乐园吗？"
                font.pixelSize: parent.width * 0.08
                color: "#333333"
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: parent.height * 0.14
                spacing: parent.width * 0.08

                Button {
                    objectName: "exitConfirm"
                    text: "退出"
                    width: estimateView.width * 0.22
                    height: width * 0.45
                    onClicked: home.exitApp()
                }
                Button {
                    objectName: "exitCancel"
                    text: "继续学习"
                    width: estimateView.width * 0.22
                    height: width * 0.45
                    onClicked: home.exitPromptVisible = false
                }
            }
        }
    }
}
