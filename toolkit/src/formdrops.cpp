// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Varnholt Software
#include "drags.h"
#include "form.h"
#include "formcore_p.h"
#include "formdrops_p.h"
#include "qtbridge_p.h"

namespace tk::detail {
namespace {

DragData InFormTerms(const platform::Dragged& dragged) {
    DragData data;
    if (dragged.text)
        data.text = FromQString(*dragged.text);
    if (dragged.color) {
        data.color = FromQColor(*dragged.color);
        const QRgba64 wide = dragged.color->rgba64();
        data.color16 = {{wide.red(), wide.green(), wide.blue()}};
    }
    return data;
}

platform::Dragged InPlatformTerms(const DragData& data) {
    platform::Dragged dragged;
    if (data.text)
        dragged.text = ToQString(*data.text);
    if (data.color)
        dragged.color = ToQColor(*data.color);
    return dragged;
}

}  // namespace

void SetUpDrops(Form& form) {
    if (!form.DragDrop)
        return;
    platform::MakeDropTarget(
        CoreOf(form).window(),
        [&form](const platform::Dragged& dragged) {
            // Without a DragOver handler, anything is taken.
            bool take = !form.DragOver;
            form.DragOver.Raise(InFormTerms(dragged), take);
            return take;
        },
        [&form](const platform::Dragged& dragged) { form.DragDrop.Raise(InFormTerms(dragged)); });
}

void MakeDragSource(QObject* owner, QWidget* area, QWidget* source, std::function<bool()> active,
                    std::function<DragData()> data) {
    platform::MakeDragSource(owner, area, source, std::move(active),
                             [data = std::move(data)] { return InPlatformTerms(data()); });
}

}  // namespace tk::detail
