import QtQuick
import Murrin.Record

// The look of the record tab (placeholder: nothing to show yet).
RecordView {
    id: recordTab
}
