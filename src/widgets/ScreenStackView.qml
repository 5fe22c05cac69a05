import QtQuick
import Murrin.Widgets

// The look of the screen stack: on a push the new screen slides in from the right while the top
// one slides out to the left; a pop slides them back the other way.
ScreenStack {
    id: stack

    // A new slide starts from rest, also when it cuts a running one short.
    onTransitionChanged: {
        slide.stop()
        const enter = stack.enterItem
        const exit = stack.exitItem
        if (enter === null || exit === null)
            return
        const way = stack.transition === ScreenStack.PushTransition ? 1 : -1
        enter.x = way * stack.width
        exit.x = 0
        enterMove.target = enter
        enterMove.from = way * stack.width
        exitMove.target = exit
        exitMove.to = -way * stack.width
        slide.start()
    }

    ParallelAnimation {
        id: slide
        onFinished: stack.transitionEnded(enterMove.target)
        XAnimator { id: enterMove; to: 0; duration: 400; easing.type: Easing.OutCubic }
        XAnimator { id: exitMove; from: 0; duration: 400; easing.type: Easing.OutCubic }
    }
}
