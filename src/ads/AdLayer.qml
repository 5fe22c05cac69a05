import QtQuick
import Murrin.Shell
import Murrin.Widgets
import Murrin.Ads

// The ads the app draws itself: only the desktop's simulated extension has any (a device's
// extension draws its own). It lies over the screens and fills the phone; a touch beside an ad
// reaches the screen below.
Item {
    id: overlay
    objectName: "adLayer"

    // A full-screen ad is on screen.
    readonly property bool fullScreenShown: ads.available && ads.fullScreenShown

    // The back key while a full-screen ad stands closes it, as a device's ad does.
    function back(): void {
        ads.closeFullScreen()
    }

    readonly property real xUnit: width / Config.screenWidth
    readonly property real yUnit: height / Config.screenHeight
    readonly property real dp: Theme.dpOf(width, height)

    SimulatedAds {
        id: ads
    }

    SimulatedBanner {
        objectName: "simulatedBanner"
        visible: ads.available && ads.bannerShown
        x: ads.bannerRect.x * overlay.xUnit
        y: ads.bannerRect.y * overlay.yUnit
        width: ads.bannerRect.width * overlay.xUnit
        height: ads.bannerRect.height * overlay.yUnit
        dp: overlay.dp
        onTapped: ads.tapBanner()
    }

    SimulatedFullScreen {
        objectName: "simulatedFullScreen"
        anchors.fill: parent
        visible: ads.available && ads.fullScreenShown
        dp: overlay.dp
        rewarded: ads.rewarded
        onTapped: ads.tapFullScreen()
        onClosed: ads.closeFullScreen()
    }
}
