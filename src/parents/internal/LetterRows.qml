pragma ComponentBehavior: Bound
import QtQuick
import Murrin.Parents

// The 26 letters of the corner, one row each; a tap opens the letter's detail.
Column {
    id: letters

    property ParentsCorner corner
    property real dp: 1

    Repeater {
        model: letters.corner ? letters.corner.letters : null
        delegate: LetterRow {
            width: letters.width
            height: 66 * letters.dp
            dp: letters.dp
            onTapped: letters.corner.openLetter(index)
        }
    }
}
