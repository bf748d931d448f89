#pragma once

#include "app/framework/Application.h"
#include "app/framework/qt/Language.h"

#include <QIcon>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace tarvik {

// The application's Qt side: translators, icon, settings in QSettings, QApplication's loop.
class QtApplication final : public ApplicationPeer {
public:
    ~QtApplication() override;

    // The peer of the running application.
    static QtApplication& Of(Application& application) { return static_cast<QtApplication&>(application.Peer()); }

    void Start() override;
    void SetAppID(std::string_view appId) override;
    void MoveOldSettings(std::string const& organisation, std::string const& application) override;
    std::unique_ptr<SettingsStore> OpenSettings(std::string const& organisation, std::string const& application) override;
    int Run() override;
    void ShowMainWindow(FrameWindow& frame) override;
    void CloseMainWindow(FrameWindow& frame) override;

    // The program's texts, the world's and Qt's own in the language chosen for `locale`
    // (ChooseLanguage over the catalogues in res::kTranslationsFolder). Replaces what an earlier
    // call loaded. Where that is not the language of `locale`, it becomes the default locale.
    Language LoadTranslations(QLocale const& locale = QLocale());

    // Qt's own texts (file dialogs and their questions, error reasons) in the language of `locale`,
    // from Qt's catalogues in QtTranslationsPath(). False when there is none for it.
    bool LoadQtTranslations(QLocale const& locale = QLocale());
    static QString QtTranslationsPath();

    // The icon of a resource id, at every size it is kept in.
    static QIcon LoadIcon(int resourceId);

private:
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<QTranslator> m_qtTranslator;
};

}
