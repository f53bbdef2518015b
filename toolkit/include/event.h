// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// One notification of a window or control, routed to one handler.

#include <functional>
#include <utility>

namespace tk {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event& operator=(Handler handler) {
        m_handler = std::move(handler);
        return *this;
    }

    void Raise(Args... args) const {
        if (m_handler)
            m_handler(args...);
    }

    // Whether a handler is set: what the toolkit offers a window only when
    // the window asks for it (a context menu, drops) is set up by this.
    explicit operator bool() const { return static_cast<bool>(m_handler); }

private:
    Handler m_handler;
};

}  // namespace tk
