// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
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

#include "access_p.h"
#include "dragdrop_p.h"
#include "form.h"
#include "qtbridge_p.h"
#include "testseam.h"

namespace tk {
namespace detail {
namespace {

std::function<void(const QMimeData&)>& DragWatch() {
    static std::function<void(const QMimeData&)> watch;
    return watch;
}

DragData DragDataOf(const QMimeData& mime) {
    DragData data;
    if (mime.hasText())
        data.text = FromQString(mime.text());
    if (mime.hasColor()) {
        const QColor colour = qvariant_cast<QColor>(mime.colorData()).toRgb();
        if (colour.isValid())
            data.colour = FromQColor(colour);
    }
    return data;
}

// A small swatch of the colour under the pointer while it is dragged.
QPixmap Swatch(Colour colour) {
    QPixmap pixmap(24, 24);
    pixmap.fill(ToQColor(colour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 23, 23);
    return pixmap;
}

void StartDrag(QWidget* source, const DragData& data) {
    auto mime = std::make_unique<QMimeData>();
    if (data.text)
        mime->setText(ToQString(*data.text));
    if (data.colour)
        mime->setColorData(ToQColor(*data.colour));
    if (DragWatch())
        DragWatch()(*mime);
    auto* drag = new QDrag(source);  // Qt deletes it once the drag is over
    if (data.colour) {
        drag->setPixmap(Swatch(*data.colour));
        drag->setHotSpot(QPoint(-8, -8));
    }
    drag->setMimeData(mime.release());
    drag->exec(Qt::CopyAction);
}

class DragSource final : public QObject {
public:
    DragSource(QObject* owner, QWidget* source, std::function<bool()> active,
               std::function<DragData()> data)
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
            const DragData data = m_data();
            if (data.text || data.colour)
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
    std::function<DragData()> m_data;
    bool m_pressed = false;
    QPoint m_pressAt;
};

class DropTarget final : public QObject {
public:
    explicit DropTarget(Form& form) : QObject(Access::Window(form)), m_form(form) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            bool take = !m_form.DragOver;
            m_form.DragOver.Raise(DragDataOf(*drag->mimeData()), take);
            if (take)
                Accept(*drag);
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            Accept(*drop);
            m_form.DragDrop.Raise(DragDataOf(*drop->mimeData()));
            return true;
        }
        default:
            return false;
        }
    }

private:
    // A drop copies: the other program keeps what it dragged.
    static void Accept(QDropEvent& event) {
        if (event.possibleActions() & Qt::CopyAction) {
            event.setDropAction(Qt::CopyAction);
            event.accept();
        } else {
            event.acceptProposedAction();
        }
    }

    Form& m_form;
};

}  // namespace

void MakeDragSource(QObject* owner, QWidget* area, QWidget* source, std::function<bool()> active,
                    std::function<DragData()> data) {
    area->installEventFilter(new DragSource(owner, source, std::move(active), std::move(data)));
}

void SetUpDrops(Form& form) {
    if (!form.DragDrop)
        return;
    QWidget* window = Access::Window(form);
    // A drop anywhere on the window is the form's: Qt gives it to the
    // innermost widget that takes drops, and an edit part would take text.
    const QList<QWidget*> inside = window->findChildren<QWidget*>();
    for (QWidget* widget : inside)
        widget->setAcceptDrops(false);
    window->setAcceptDrops(true);
    window->installEventFilter(new DropTarget(form));
}

}  // namespace detail

void testseam::WatchDrags(std::function<void(const QMimeData&)> watch) {
    detail::DragWatch() = std::move(watch);
}

}  // namespace tk
