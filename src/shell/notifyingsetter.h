#pragma once

// Defines Class::Setter(value) for an observable field: stores a changed value and notifies.
// The field's type is taken from the member, so one form serves every observable field.
#define MURRIN_NOTIFYING_SETTER(Class, Setter, member, signal)                                               \
    void Class::Setter(decltype(member) v)                                                                   \
    {                                                                                                        \
        if (member == v)                                                                                     \
            return;                                                                                          \
        member = v;                                                                                          \
        emit signal();                                                                                       \
    }

// Defines Class::Setter(item) for a part of a view held by a guarded pointer (QPointer): keeps a
// new part and notifies.
#define MURRIN_PART_SETTER(Class, Setter, member, signal)                                                    \
    void Class::Setter(decltype(member.data()) item)                                                         \
    {                                                                                                        \
        if (member == item)                                                                                  \
            return;                                                                                          \
        member = item;                                                                                       \
        emit signal();                                                                                       \
    }
