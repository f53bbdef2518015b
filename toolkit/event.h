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

private:
    Handler m_handler;
};

}  // namespace tk
