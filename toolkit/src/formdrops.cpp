// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Drags in a form's terms: a press and a move far enough in a control drag
// out what it holds, and a whole window takes a drop. A colour travels as
// Qt and KDE programs drag colours ("application/x-color"), beside a text;
// running the drag itself is the platform integration's.
#include <QApplication>
#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <utility>

#include "form.h"
#include "formcore_p.h"
#include "formdrops_p.h"
#include "integration.h"
#include "qtbridge_p.h"

namespace tk::detail {
namespace {

DragData DraggedOf(const QMimeData& mime) {
    return HandedOver(mime.hasText() ? std::optional(mime.text()) : std::nullopt,
                      mime.hasColor() ? qvariant_cast<QColor>(mime.colorData()) : QColor());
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

void StartDrag(QWidget* source, const DragData& data) {
    auto mime = std::make_unique<QMimeData>();
    if (data.text)
        mime->setText(ToQString(*data.text));
    QPixmap swatch;
    if (data.color) {
        const QColor color = ToQColor(*data.color);
        mime->setColorData(color);
        swatch = Swatch(color);
    }
    platform::CurrentIntegration().Drag(*source, std::move(mime), swatch);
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
    std::function<DragData()> m_data;
    bool m_pressed = false;
    QPoint m_pressAt;
};

class DropTarget final : public QObject {
public:
    DropTarget(QWidget* window, Form& form) : QObject(window), m_form(form) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            // Without a DragOver handler, anything is taken.
            bool take = !m_form.DragOver;
            m_form.DragOver.Raise(DraggedOf(*drag->mimeData()), take);
            if (take)
                Accept(*drag);
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            Accept(*drop);
            m_form.DragDrop.Raise(DraggedOf(*drop->mimeData()));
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

DragData HandedOver(std::optional<QString> text, const QColor& color) {
    DragData data;
    if (text)
        data.text = FromQString(*text);
    const QColor rgb = color.toRgb();
    if (rgb.isValid()) {
        data.color = FromQColor(rgb);
        const QRgba64 wide = rgb.rgba64();
        data.color16 = {{wide.red(), wide.green(), wide.blue()}};
    }
    return data;
}

void SetUpDrops(Form& form) {
    if (!form.DragDrop)
        return;
    QWidget* window = CoreOf(form).window();
    // A drop anywhere on the window is the window's: Qt gives it to the
    // innermost widget that takes drops, and an edit part would take text.
    const QList<QWidget*> inside = window->findChildren<QWidget*>();
    for (QWidget* widget : inside)
        widget->setAcceptDrops(false);
    window->setAcceptDrops(true);
    window->installEventFilter(new DropTarget(window, form));
}

void MakeDragSource(QObject* owner, QWidget* area, QWidget* source, std::function<bool()> active,
                    std::function<DragData()> data) {
    area->installEventFilter(new DragSource(owner, source, std::move(active), std::move(data)));
}

}  // namespace tk::detail
