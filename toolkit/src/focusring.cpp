// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include <QEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QStyle>

#include "focusring_p.h"

namespace tk::detail {
namespace {

// Two lines of the focus: the highlight colour, and inside it the text
// colour, which stands out from whatever the style drew beneath, since the
// widget's own text is drawn on that.
constexpr int kOuterLine = 2;
constexpr int kInnerLine = 1;

// A focus frame rather than a child of the widget: it takes no input, and
// screen readers do not see it as a part of the widget.
class FocusRing final : public QFocusFrame {
public:
    explicit FocusRing(QWidget* widget) : QFocusFrame(widget) {
        setWidget(widget);
        widget->installEventFilter(this);
        Follow();
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QFocusFrame::event(event);
        if (!mask().isEmpty())
            clearMask();
        return handled;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A widget going before its ring (the two are siblings) sends this
        // while it is still whole: the ring lets go of it then.
        if (watched == widget() && event->type() == QEvent::Destroy) {
            setWidget(nullptr);
            hide();
            return false;
        }
        const bool handled = QFocusFrame::eventFilter(watched, event);
        if (watched == widget())
            Follow();
        return handled;
    }

    void paintEvent(QPaintEvent*) override {
        if (!widget())
            return;
        // The frame stands out around the widget by the style's margins;
        // the ring lies inside the widget, clear of what is drawn around it.
        const int h = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this);
        const int v = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
        const QRect inside = rect().adjusted(h, v, -h, -v);
        QPainter painter(this);
        const QPalette& colors = widget()->palette();
        Ring(painter, inside, kOuterLine, colors.color(QPalette::Highlight));
        Ring(painter, inside.adjusted(kOuterLine, kOuterLine, -kOuterLine, -kOuterLine), kInnerLine,
             colors.color(QPalette::ButtonText));
    }

private:
    // Shown only while the widget has the focus, in front of it: a style
    // masks a focus frame to the margins around the widget, or stacks it
    // under the widget, and the ring lies inside it.
    void Follow() {
        clearMask();
        const bool shown = widget() && widget()->isVisible() && widget()->hasFocus();
        setVisible(shown);
        if (shown)
            raise();
    }

    static void Ring(QPainter& painter, const QRect& r, int w, const QColor& color) {
        painter.fillRect(r.x(), r.y(), r.width(), w, color);
        painter.fillRect(r.x(), r.bottom() + 1 - w, r.width(), w, color);
        painter.fillRect(r.x(), r.y(), w, r.height(), color);
        painter.fillRect(r.right() + 1 - w, r.y(), w, r.height(), color);
    }
};

}  // namespace

void ShowFocusRing(QWidget* widget) {
    new FocusRing(widget);
}

}  // namespace tk::detail
