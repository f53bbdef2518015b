// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

#include <algorithm>

#include "slidebar_p.h"

namespace tk::detail {
namespace {

// A slide is what a person moves to choose a value, which a screen reader
// calls a slider: read as a scroll bar it says a percentage of a page. It
// reads the slide's own value, not Qt's position, which runs the other way.
class AccessibleSlide final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleSlide(SlideBar* bar)
        : QAccessibleWidget(bar, QAccessible::Slider),
          m_bar(bar) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return QString::number(m_bar->slide().Value());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return m_bar->slide().Value(); }
    void setCurrentValue(const QVariant& value) override {
        m_bar->slide().SetValue(static_cast<std::int16_t>(value.toInt()));
    }
    QVariant maximumValue() const override {
        return std::max(m_bar->slide().TopValue(), m_bar->slide().BottomValue());
    }
    QVariant minimumValue() const override {
        return std::min(m_bar->slide().TopValue(), m_bar->slide().BottomValue());
    }
    QVariant minimumStepSize() const override { return m_bar->slide().SmallChange(); }

private:
    SlideBar* m_bar;
};

QAccessibleInterface* SlideAccessibility(const QString&, QObject* object) {
    if (auto* bar = dynamic_cast<SlideBar*>(object))
        return new AccessibleSlide(bar);
    return nullptr;
}

}  // namespace

void InstallSlideAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(SlideAccessibility);
        return true;
    }();
    (void)installed;
}

}  // namespace tk::detail
