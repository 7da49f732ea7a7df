#pragma once
// The customer editor's frames kept in tables of our own, in the order they
// are shown below the customer's fields.
#include "ui/shell/WindowContext.h"

#include <QList>

class QWidget;

namespace brevano::ui {

class CustomerEditorFrame;

QList<CustomerEditorFrame *> customerEditorFrames(const WindowContext &ctx, QWidget *parent);

} // namespace brevano::ui
