// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Drags in a form's terms: a press and a move far enough in a control drag
// out what it holds, and a whole window takes a drop. A colour travels as
// Qt and KDE programs drag colours ("application/x-color"), beside a text;
// running the drag, and reading what another program drags, are the
// platform integration's.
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
#include "selection.h"
#include "system.h"

namespace tk::detail {
namespace {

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

// What another program drags is asked of it once, as the drag comes in,
// and kept for the moves and the drop: on X11 Qt would ask again at every
// move and at the drop, each time waiting with the event loop stopped, and
// a program that stops answering would stop the window. Until it is in,
// the moves are taken by what the drag offers; a drop before it is in is
// taken, and handled as it comes.
class DropTarget final : public QObject {
public:
    DropTarget(QWidget* window, Form& form) : QObject(window), m_window(window), m_form(form) {}

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
            Read(*static_cast<QDropEvent*>(event));
            [[fallthrough]];
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (m_reading && m_reading->contents && *m_reading->contents
                    ? Takes(HandedOver(**m_reading->contents))
                    : Offers(*drag->mimeData()))
                Accept(*drag);
            else
                drag->ignore();
            return true;
        }
        case QEvent::DragLeave:
            m_reading.reset();
            return false;
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::shared_ptr<Reading> reading = std::exchange(m_reading, nullptr);
            if (!reading) {
                drop->ignore();
                return true;
            }
            if (!reading->contents) {
                // Still on its way: taken now, since Qt tells the program
                // dragging as this returns, and handled when it comes.
                Accept(*drop);
                reading->dropped = true;
                return true;
            }
            if (!*reading->contents) {
                drop->ignore();
                NotHandedOver();
                return true;
            }
            Accept(*drop);
            m_form.DragDrop.Raise(HandedOver(**reading->contents));
            return true;
        }
        default:
            return false;
        }
    }

private:
    struct Reading {
        // Told: what came, or nothing where it did not come in time.
        std::optional<std::optional<platform::SelectionContents>> contents;
        bool dropped = false;
    };

    void Read(const QDropEvent& entered) {
        auto reading = std::make_shared<Reading>();
        m_reading = reading;
        platform::ReadDragged(*m_window, entered,
                              [this, reading](std::optional<platform::SelectionContents> told) {
                                  reading->contents = std::move(told);
                                  if (reading->dropped)
                                      DroppedEarlier(*reading);
                              });
    }

    // A drop taken before what it carries had come.
    void DroppedEarlier(const Reading& reading) {
        if (!*reading.contents) {
            NotHandedOver();
            return;
        }
        const DragData data = HandedOver(**reading.contents);
        if (!Takes(data)) {
            // The drop was taken on what it offered and turns out to be
            // nothing the form takes: a beep, as a paste of no code beeps.
            Beep();
            return;
        }
        m_form.DragDrop.Raise(data);
    }

    bool Takes(const DragData& data) {
        // Without a DragOver handler, anything is taken.
        bool take = !m_form.DragOver;
        m_form.DragOver.Raise(data, take);
        return take;
    }

    // What a drag offers, known without asking the program dragging it.
    bool Offers(const QMimeData& mime) const {
        return !m_form.DragOver || mime.hasText() || mime.hasColor();
    }

    static void NotHandedOver() {
        Beep();
        platform::SayDragNotHandedOver();
    }

    // A drop copies: the other program keeps what it dragged.
    static void Accept(QDropEvent& event) {
        if (event.possibleActions() & Qt::CopyAction) {
            event.setDropAction(Qt::CopyAction);
            event.accept();
        } else {
            event.acceptProposedAction();
        }
    }

    QWidget* m_window;
    Form& m_form;
    std::shared_ptr<Reading> m_reading;
};

}  // namespace

DragData HandedOver(const platform::SelectionContents& held) {
    DragData data;
    if (!held.text.isEmpty())
        data.text = FromQString(held.text);
    const QColor rgb = held.color.toRgb();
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
