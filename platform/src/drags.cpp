// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "drags.h"

#include <QApplication>
#include <QColor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <utility>

#include "integration.h"

namespace platform {
namespace {

Dragged DraggedOf(const QMimeData& mime) {
    Dragged data;
    if (mime.hasText())
        data.text = mime.text();
    if (mime.hasColor()) {
        const QColor color = qvariant_cast<QColor>(mime.colorData()).toRgb();
        if (color.isValid())
            data.color = color;
    }
    return data;
}

// A small swatch of the colour under the pointer while it is dragged.
QPixmap Swatch(const QColor& color) {
    QPixmap pixmap(24, 24);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 23, 23);
    return pixmap;
}

void StartDrag(QWidget* source, const Dragged& data) {
    auto mime = std::make_unique<QMimeData>();
    if (data.text)
        mime->setText(*data.text);
    if (data.color)
        mime->setColorData(*data.color);
    CurrentIntegration().Drag(*source, std::move(mime),
                              data.color ? Swatch(*data.color) : QPixmap());
}

class DragSource final : public QObject {
public:
    DragSource(QObject* owner, QWidget* source, std::function<bool()> active,
               std::function<Dragged()> data)
        : QObject(owner),
          m_source(source),
          m_active(std::move(active)),
          m_data(std::move(data)) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (!m_active())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_pressed = true;
                m_pressAt = mouse->position().toPoint();
            }
            return false;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
                return false;
            if ((mouse->position().toPoint() - m_pressAt).manhattanLength() <
                QApplication::startDragDistance())
                return true;
            m_pressed = false;
            const Dragged data = m_data();
            if (data.text || data.color)
                StartDrag(m_source, data);
            return true;
        }
        case QEvent::MouseButtonRelease:
            m_pressed = false;
            return false;
        default:
            return false;
        }
    }

private:
    QWidget* m_source;
    std::function<bool()> m_active;
    std::function<Dragged()> m_data;
    bool m_pressed = false;
    QPoint m_pressAt;
};

class DropTarget final : public QObject {
public:
    DropTarget(QWidget* window, std::function<bool(const Dragged&)> take,
               std::function<void(const Dragged&)> dropped)
        : QObject(window),
          m_take(std::move(take)),
          m_dropped(std::move(dropped)) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (m_take(DraggedOf(*drag->mimeData())))
                Accept(*drag);
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            Accept(*drop);
            m_dropped(DraggedOf(*drop->mimeData()));
            return true;
        }
        default:
            return false;
        }
    }

private:
    static void Accept(QDropEvent& event) {
        if (event.possibleActions() & Qt::CopyAction) {
            event.setDropAction(Qt::CopyAction);
            event.accept();
        } else {
            event.acceptProposedAction();
        }
    }

    std::function<bool(const Dragged&)> m_take;
    std::function<void(const Dragged&)> m_dropped;
};

}  // namespace

void MakeDragSource(QObject* owner, QWidget* area, QWidget* source, std::function<bool()> active,
                    std::function<Dragged()> data) {
    area->installEventFilter(new DragSource(owner, source, std::move(active), std::move(data)));
}

void MakeDropTarget(QWidget* window, std::function<bool(const Dragged&)> take,
                    std::function<void(const Dragged&)> dropped) {
    // A drop anywhere on the window is the window's: Qt gives it to the
    // innermost widget that takes drops, and an edit part would take text.
    const QList<QWidget*> inside = window->findChildren<QWidget*>();
    for (QWidget* widget : inside)
        widget->setAcceptDrops(false);
    window->setAcceptDrops(true);
    window->installEventFilter(new DropTarget(window, std::move(take), std::move(dropped)));
}

}  // namespace platform
