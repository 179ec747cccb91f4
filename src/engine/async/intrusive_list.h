#pragma once

namespace Engine {

/// A link that an item carries so that lists can hold it without allocating. An item unlinks itself when destroyed,
/// which is how a waiting coroutine leaves every queue it was in when its frame goes.
class ListHook {
public:
    ListHook() = default;
    ListHook(const ListHook&) = delete;
    ListHook& operator=(const ListHook&) = delete;
    /// Awaiters move before they suspend; the new one starts in no list.
    ListHook(ListHook&& /*unused*/) noexcept {}
    ListHook& operator=(ListHook&&) = delete;
    ~ListHook() { Unlink(); }

    bool IsLinked() const { return next != nullptr; }

    /// Harmless when not linked.
    void Unlink() {
        if (next != nullptr) {
            prev->next = next;
            next->prev = prev;
            next = prev = nullptr;
        }
    }

private:
    template <class>
    friend class IntrusiveList;

    ListHook* prev = nullptr;
    ListHook* next = nullptr;
};

/// A list of items that derive from ListHook; it owns none of them. An item is in at most one list at a time.
template <class T>
class IntrusiveList {
public:
    IntrusiveList() { head.prev = head.next = &head; }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;
    ~IntrusiveList() { Clear(); }

    bool IsEmpty() const { return head.next == &head; }

    /// Moves the item here from any list it was in.
    void PushBack(T& item) {
        ListHook& hook = item;
        hook.Unlink();
        hook.prev = head.prev;
        hook.next = &head;
        head.prev->next = &hook;
        head.prev = &hook;
    }

    T& Front() { return static_cast<T&>(*head.next); }

    /// Unlinks and returns the first item; the list must not be empty.
    T& PopFront() {
        T& item = Front();
        static_cast<ListHook&>(item).Unlink();
        return item;
    }

    /// Moves every item of `other` to the end of this list, in order.
    void TakeAll(IntrusiveList& other) {
        while (!other.IsEmpty()) {
            PushBack(other.PopFront());
        }
    }

    void Clear() {
        while (!IsEmpty()) {
            PopFront();
        }
    }

    template <class F>
    void ForEach(F&& visit) const {
        for (ListHook* hook = head.next; hook != &head; hook = hook->next) {
            visit(static_cast<T&>(*hook));
        }
    }

private:
    ListHook head;
};

}  // namespace Engine
