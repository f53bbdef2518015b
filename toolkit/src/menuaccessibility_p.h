// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#pragma once
// What a screen reader is told of a menu entry that shows one thing and is
// called another (toolkit-internal): Qt names an entry by its caption and
// gives it no description, so an entry given a name of its own is read
// through an interface of the toolkit's.

#include <QString>

class QAction;

namespace tk::detail {

void SetAccessibleEntryName(QAction* action, const QString& name);
void SetAccessibleEntryDescription(QAction* action, const QString& description);

}  // namespace tk::detail
