#pragma once
// The handheld page's export: the button "Esporta archivi su PocketPC" and,
// while it is hidden, "Esportazione in corso..." beneath it. The button comes
// back 2 seconds after a completed export, at once after a failed one.
#include "ui/shell/WindowContext.h"
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace brevano::ui {

class HandheldExportPanel : public QWidget {
    Q_OBJECT
public:
    // folder gives the synchronisation folder as currently typed.
    HandheldExportPanel(const WindowContext &ctx, std::function<QString()> folder, QWidget *parent = nullptr);

    void esporta();

    QPushButton *exportButton() const { return m_button; }
    QLabel *runningLabel() const { return m_running; }
    QTimer *buttonTimer() const { return m_timer; }

private:
    void setRunning(bool running);

    WindowContext m_ctx;
    std::function<QString()> m_folder;
    QPushButton *m_button = nullptr;
    QLabel *m_running = nullptr;
    QTimer *m_timer = nullptr;
};

} // namespace brevano::ui
