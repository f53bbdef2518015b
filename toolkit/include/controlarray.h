// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// Several controls (or menu entries) under one name, told apart by an index
// from 0. Their events reach one handler that receives the index first.

#include <cstdint>
#include <deque>
#include <initializer_list>

#include "event.h"

namespace tk {

template <class T>
class ControlArray {
public:
    // The owner is the form, or for menu entries the menu they stand in.
    template <class Owner>
    ControlArray(Owner& owner, std::initializer_list<typename T::Design> designs) {
        for (const auto& design : designs)
            m_items.emplace_back(owner, design);
    }

    T& operator()(std::int16_t index) { return m_items.at(static_cast<std::size_t>(index)); }
    const T& operator()(std::int16_t index) const {
        return m_items.at(static_cast<std::size_t>(index));
    }

    std::int16_t UBound() const { return static_cast<std::int16_t>(m_items.size()) - 1; }

    // Sends one event of every member to handler(index, args...).
    template <class... Args, class Handler>
    void Route(Event<Args...> T::*event, Handler handler) {
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const auto index = static_cast<std::int16_t>(i);
            m_items[i].*event = [handler, index](Args... args) { handler(index, args...); };
        }
    }

private:
    std::deque<T> m_items;  // a deque never moves its members
};

}  // namespace tk
