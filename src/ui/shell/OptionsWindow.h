#pragma once
// OpzioniF, "Opzioni:": the settings on three pages ("Generali ", "Grafiche ",
// "PocketPC "). Every control writes its settings field at once; "Salva i
// cambiamenti" makes them last in Fatturazione.inf. Closing only hides it:
// the window lives as long as the main window.
#include "ui/shell/WindowContext.h"
#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QIcon;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace brevano {
struct Settings;
}

namespace brevano::ui {

class OptionsWindow;
class OptionsPage;
class HandheldExportPanel;
class QuoteImportPanel;

class OptionsWindow : public QWidget {
    Q_OBJECT
public:
    // The three pages of the settings file; the database pages follow them.
    enum Page { Generali = 0, Grafiche = 1, PocketPC = 2 };

    explicit OptionsWindow(const WindowContext &ctx);

    // Menu "Opzioni generali": shown at the screen's top-left corner.
    void apri();
    // A tab (its label or its picture) clicked.
    void showPage(int page);
    int currentPage() const;
    QLabel *tabLabel(int page) const { return m_tabs.value(page); }
    int pageCount() const { return m_tabs.size(); }
    // The database page with that caption (e.g. "Banca "), or null.
    OptionsPage *databasePage(const QString &caption) const;

    // "Salva i cambiamenti": the settings file written whole, then each
    // database page, then hidden; a failed write keeps the old file (or the
    // page's rows), says why and keeps the window open.
    bool salva();

    // A file dropped on the logo's drop area, or chosen with "Sfoglia...".
    void dropLogoFile(const QString &path);
    // A file or folder dropped on the handheld folder box, or chosen.
    void dropHandheldFolder(const QString &path);
    // The miniature's logo, in twips within the page area, and its picture.
    QRect miniatureLogo() const { return m_logoTwips; }
    bool miniatureShowsPicture() const { return !m_logoPicture.isNull(); }

    // "Sfoglia..." asks through these; empty is a cancelled choice.
    using PathChooser = std::function<QString(const QString &start)>;
    void setFileChooser(PathChooser chooser) { m_chooseFile = std::move(chooser); }
    void setFolderChooser(PathChooser chooser) { m_chooseFolder = std::move(chooser); }

    // "Esportazione Applicativo APRI - ZUCCHETTI tm(c)".
    void esportazioneZucchetti();
    // "Aggiorna Brevano (Richiede un collegamento internet)".
    void aggiornaBrevano();

    // "Salva i cambiamenti", the accounting export, the program update.
    enum class Button { Save, AccountingExport, Update };
    QPushButton *button(Button id) const;
    // The handheld page's export button and the label shown while it is hidden.
    HandheldExportPanel *exportPanel() const { return m_exportPanel; }
    QuoteImportPanel *quotePanel() const { return m_quotePanel; }

private:
    QWidget *buildGeneralPage();
    QWidget *buildGraphicsPage();
    QWidget *buildHandheldPage();
    QWidget *buildMiniature();
    QWidget *buildMeasuresFrame();
    QLineEdit *boundEdit(const QString &name, QString Settings::*field);
    // Controls from the settings, without writing them back.
    void load();
    void showLogoFileCaption();
    // The picture of the logo file, loaded again; false when it is none.
    bool loadLogoPicture();
    void placeMiniatureLogo();
    void moveMiniatureLogo();
    void resizeMiniatureLogo();
    Settings &settings() const;

    WindowContext m_ctx;
    void addTab(const QString &caption, const QString &tip, const QIcon &icon);
    QList<QLabel *> m_tabs;
    QList<OptionsPage *> m_databasePages;
    bool m_databasePagesLoaded = false;
    QHBoxLayout *m_tabBar = nullptr;
    QStackedWidget *m_pages = nullptr;
    QList<std::function<void()>> m_loaders;
    QRadioButton *m_fromImage = nullptr;
    QRadioButton *m_fromTexts = nullptr;
    QLineEdit *m_top = nullptr;
    QLineEdit *m_left = nullptr;
    QLineEdit *m_height = nullptr;
    QLineEdit *m_width = nullptr;
    QLabel *m_logoFile = nullptr;
    QWidget *m_miniature = nullptr;
    QLabel *m_miniatureLogo = nullptr;
    QRect m_logoTwips;
    QImage m_logoPicture;
    QCheckBox *m_showMeasures = nullptr;
    QGroupBox *m_measuresFrame = nullptr;
    QLineEdit *m_handheldFolder = nullptr;
    HandheldExportPanel *m_exportPanel = nullptr;
    QuoteImportPanel *m_quotePanel = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_accountingExport = nullptr;
    QPushButton *m_update = nullptr;
    PathChooser m_chooseFile;
    PathChooser m_chooseFolder;
    bool m_loading = false;
};

} // namespace brevano::ui
