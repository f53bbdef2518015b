// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
// Qt 6.4 has no announcement event. What a screen reader speaks wherever
// the focus is, Orca among them, is a notification that shows: each text
// is the name of a notification of the form's, shown anew. It stands
// directly below the application, as a desktop's notifications do: below
// a dialog it would be read with all of the dialog's labels first.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "accessibility.h"
#include "form.h"
#include "formcore_p.h"
#include "qtbridge_p.h"

namespace tk {
namespace {

// Long enough for a screen reader to say a colour code at its usual rate.
constexpr int kPaceMs = 1200;
const char* const kAnnouncer = "tintoraAnnouncer";

class Announcer;

// What a screen reader sees of an announcer: nothing on the screen, only
// its name, showing while it says it.
class AccessibleAnnouncer final : public QAccessibleInterface {
public:
    explicit AccessibleAnnouncer(QObject* announcer) : m_announcer(announcer) {}

    bool isValid() const override { return m_announcer; }
    QObject* object() const override { return m_announcer; }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(qApp);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? m_text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = !m_showing;
        return s;
    }

    void Say(const QString& text) {
        if (m_showing) {
            m_showing = false;
            QAccessibleEvent hidden(this, QAccessible::ObjectHide);
            QAccessible::updateAccessibility(&hidden);
        }
        m_text = text;
        QAccessibleEvent named(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&named);
        // Showing is what is spoken, so a text said twice is said again.
        m_showing = true;
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }

private:
    QPointer<QObject> m_announcer;
    QString m_text;
    bool m_showing = false;
};

class Announcer final : public QObject {
public:
    explicit Announcer(QObject* parent) : QObject(parent), m_latest(this) {
        setObjectName(QLatin1String(kAnnouncer));
        m_accessible = new AccessibleAnnouncer(this);
        // Qt deletes the interface with its object.
        QAccessible::registerAccessibleInterface(m_accessible);
        m_latest.setSingleShot(true);
        QObject::connect(&m_latest, &QTimer::timeout, this, [this] { Say(m_pending); });
    }

    void Say(const QString& text) {
        m_latest.stop();
        m_pending = text;
        m_lastSaid = text;
        m_accessible->Say(text);
        m_said.start();
    }

    void SayWhenHeard(const QString& text) {
        if (text == (m_latest.isActive() ? m_pending : m_lastSaid))
            return;
        m_pending = text;
        if (m_latest.isActive())
            return;
        const qint64 since = m_said.isValid() ? m_said.elapsed() : kPaceMs;
        if (since >= kPaceMs)
            Say(text);
        else
            m_latest.start(static_cast<int>(kPaceMs - since));
    }

private:
    AccessibleAnnouncer* m_accessible;
    QTimer m_latest;
    QString m_pending;
    QString m_lastSaid;
    QElapsedTimer m_said;
};

Announcer& AnnouncerOf(Form& form) {
    detail::FormCore& core = detail::CoreOf(form);
    if (!core.announcer)
        core.announcer = new Announcer(core.window());
    return *static_cast<Announcer*>(core.announcer.data());
}

}  // namespace

void Announce(Form& form, std::string_view text) {
    AnnouncerOf(form).Say(detail::ToQString(text));
}

void AnnounceWhileMoving(Form& form, std::string_view text) {
    AnnouncerOf(form).SayWhenHeard(detail::ToQString(text));
}

}  // namespace tk
