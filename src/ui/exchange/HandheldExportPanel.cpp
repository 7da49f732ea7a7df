/*
 * Runs the handheld export from a button and puts a running label in the button's place while it
 * works. esporta shows the label and runs esportaArchivi on the shared database, writing into the
 * folder the callback returns at that moment. After a completed export a single-shot 2-second
 * timer brings the button back when it fires. After a failure the button returns at once and the
 * error is shown.
 */
#include "ui/exchange/HandheldExportPanel.h"

#include "app/dialogs.h"
#include "app/pausa.h"
#include "exchange/handheldexport.h"
#include "session/session.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brevano::ui {

HandheldExportPanel::HandheldExportPanel(const WindowContext &ctx, std::function<QString()> folder, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_folder(std::move(folder))
{
    setObjectName(QStringLiteral("handheldExportPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(QStringLiteral("Esporta archivi su PocketPC"), this);
    m_button->setObjectName(QStringLiteral("cmdEsporta"));
    m_button->setToolTip(QStringLiteral("Genera vari files per l'esportazione di fatture vendita'"));
    m_running = new QLabel(QStringLiteral("Esportazione in corso..."), this);
    m_running->setObjectName(QStringLiteral("lblEsportazione"));
    m_running->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_button);
    layout->addWidget(m_running);
    layout->addStretch();
    // Single shot, so each completed export brings the button back once, 2000 ms after the timer
    // is started.
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("buttonTimer"));
    m_timer->setInterval(2000);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { setRunning(false); });
    connect(m_button, &QPushButton::clicked, this, &HandheldExportPanel::esporta);
    setRunning(false);
}

void HandheldExportPanel::setRunning(bool running)
{
    // The label sits where the button is and shows only in its place.
    m_button->setVisible(!running);
    m_running->setVisible(running);
}

void HandheldExportPanel::esporta()
{
    setRunning(true);
    const exchange::ExportResult r =
        exchange::esportaArchivi(m_ctx.session.sharedDatabase(), m_folder(), m_ctx.status, [] { pausa(0); });
    if (!r.ok) {
        // A timer still running from an earlier export is stopped, so it cannot fire after this
        // failure has already brought the button back.
        m_timer->stop();
        setRunning(false);
        m_ctx.dialogs.message(r.message, r.title, MessageIcon::Critical);
        return;
    }
    // Starting the timer here counts the 2 seconds from the end of this export; a restart replaces
    // any count already running.
    m_timer->start();
}

} // namespace brevano::ui
