// What the program does to fit into a desktop: the platform in a Wayland
// session, its language and Qt's chosen from the system's, names from outside shown as they are.
#include "AppTesting.h"

#include "app/framework/qt/Language.h"
#include "app/framework/qt/Platform.h"
#include "res/Resource.h"
#include "res/Resources.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

using namespace tarvik;
using namespace tarvik::testing;

// Checks choices made from the environment and the locale with tables of inputs, and their visible
// results in a running program. The table tests for platform and language call the choosing
// functions directly and need no window. The others build a Sandbox and then a Session, in that
// order, so that settings and the current folder are redirected before the program starts and stay
// so until it has ended. The default locale belongs to the whole process, so the tests that start
// a session and change the language put it back through a scope guard.
class DesktopTest : public QObject {
    Q_OBJECT

private slots:
    void platformInAWaylandSession_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QStringList>("arguments");
        // An empty platform means that the program states no preference and leaves the choice to
        // Qt or the user.
        QTest::addColumn<QString>("platform");
        QStringList const both { "WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "XDG_SESSION_TYPE=wayland" };
        QTest::newRow("wayland with xwayland") << both << QStringList {} << "xcb";
        // WAYLAND_DISPLAY is absent here: the session type is enough to recognise Wayland, and
        // DISPLAY shows that an X server is there.
        QTest::newRow("session type alone names wayland") << QStringList { "XDG_SESSION_TYPE=wayland", "DISPLAY=:1" }
                                                          << QStringList {} << "xcb";
        QTest::newRow("user's environment wins") << both + QStringList { "QT_QPA_PLATFORM=wayland" } << QStringList {} << "";
        // A variable that is set but empty must count like one that is not set, so the result is
        // the same as in the first row.
        QTest::newRow("empty environment value is no choice") << both + QStringList { "QT_QPA_PLATFORM=" } << QStringList {}
                                                              << "xcb";
        QTest::newRow("user's option wins") << both << QStringList { "-platform", "wayland" } << "";
        QTest::newRow("user's option wins, two dashes") << both << QStringList { "--platform=wayland" } << "";
        // Without DISPLAY there is no X server for xcb to connect to, so it must not be asked for.
        QTest::newRow("wayland without x server") << QStringList { "WAYLAND_DISPLAY=wayland-0", "XDG_SESSION_TYPE=wayland" }
                                                  << QStringList {} << "";
        QTest::newRow("x11 session") << QStringList { "DISPLAY=:0", "XDG_SESSION_TYPE=x11" } << QStringList {} << "";
    }

    void platformInAWaylandSession()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        // Starts empty, so the session in which the tests themselves run has no influence.
        QProcessEnvironment variables;
        // The name is the part before the first equals sign, the value everything after it.
        // "QT_QPA_PLATFORM=" is thus inserted with an empty value, as its row needs.
        for (auto const& entry : environment)
            variables.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        std::vector<std::string> ours;
        for (auto const& argument : arguments)
            ours.push_back(argument.toStdString());
        // The arguments go through the program's own parser, so the rows with one and two dashes
        // test the parsing along with the choice.
        CommandLineInfo const info = ParseCommandLine(ours);
        QCOMPARE(PreferredPlatform(info, variables), platform);
    }

    // Message boxes and the caption show names from outside as they are.
    void namesAreShownAsTheyAre_data()
    {
        QTest::addColumn<QString>("name");
        // Qt's automatic text format would take this for rich text and show a bold y without the
        // tags.
        QTest::newRow("markup") << "x<b>y.txt";
        QTest::newRow("ampersand") << "a&b.txt";
        // In a window title Qt replaces [*] by the modified mark or by nothing, so an unescaped
        // name would lose these characters.
        QTest::newRow("modified mark") << "a[*].txt";
        QTest::newRow("entity") << "&lt;.txt";
    }

    void namesAreShownAsTheyAre()
    {
        QFETCH(QString, name);
        Sandbox sandbox;
        Session session;
        QVERIFY(session.Start());
        // Replaces the fake prompts, which would only record the message, because the text format
        // can be seen only on a real box.
        session.App().SetPrompts(std::make_unique<Prompts>());

        // An empty file is enough, since it has only to open. The temporary QFile closes it at the
        // end of the statement.
        QFile(sandbox.Path(name)).open(QIODevice::WriteOnly);
        QVERIFY(session.App().OpenDocumentFile(sandbox.Path(name).toStdString()));
        // The window handle has the title as handed to the platform, after Qt has dealt with [*];
        // windowTitle() would return the string as it was set.
        QCOMPARE(session.Window()->windowHandle()->title(), QStringLiteral("Tarvik - ") + name);

        // The real box, on a file that cannot be opened.
        QString const missing = sandbox.Path(QStringLiteral("absent/") + name);
        QString text;
        // Starts as something other than the expected PlainText, so the comparison below fails if
        // the box was never inspected.
        Qt::TextFormat format = Qt::AutoText;
        // The box blocks inside OpenDocumentFile(), so the timer is set beforehand and fires in
        // the box's own event loop. Clicking OK lets the call return, while the variables captured
        // by reference still exist.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            text = label->text();
            format = label->textFormat();
            box->button(QMessageBox::Ok)->click();
        });
        QVERIFY(!session.App().OpenDocumentFile(missing.toStdString()));
        // The label's text() returns the raw string in either format, so the text alone would not
        // show that markup is displayed literally.
        QCOMPARE(format, Qt::PlainText);
        QVERIFY2(text.startsWith(QStringLiteral("无法打开“%1”。").arg(missing)), qPrintable(text));
        // The caption still names the document that was open.
        QCOMPARE(session.Window()->windowHandle()->title(), QStringLiteral("Tarvik - ") + name);
    }

    // Chinese as written for Chinese and for no language (C); a language with a catalogue of its
    // own gets it, and with it Qt's texts; every other language English, Qt's texts included.
    void languageFromTheLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("withGerman");
        // An empty catalogue means that the source texts, which are Chinese, are shown
        // untranslated.
        QTest::addColumn<QString>("catalogue");
        QTest::addColumn<QString>("qtLocale");
        QTest::addColumn<bool>("fallback");
        QTest::newRow("zh_CN") << "zh_CN" << false << "" << "zh_CN" << false;
        // Our simplified texts beside Qt's simplified ones, for every Chinese variant.
        QTest::newRow("zh_TW") << "zh_TW" << false << "" << "zh_CN" << false;
        QTest::newRow("zh_HK") << "zh_HK" << false << "" << "zh_CN" << false;
        QTest::newRow("C") << "C" << false << "" << "zh_CN" << false;
        QTest::newRow("en_US") << "en_US" << false << "tarvik_en.qm" << "en_US" << false;
        QTest::newRow("en_GB") << "en_GB" << false << "tarvik_en.qm" << "en_GB" << false;
        // The fallback changes the language but keeps the country here, en_DE, whereas the French
        // and Japanese rows come out as en_US.
        QTest::newRow("de_DE") << "de_DE" << false << "tarvik_en.qm" << "en_DE" << true;
        QTest::newRow("fr_FR") << "fr_FR" << false << "tarvik_en.qm" << "en_US" << true;
        // A third language is a catalogue and nothing else.
        QTest::newRow("de_DE with German") << "de_DE" << true << "tarvik_de.qm" << "de_DE" << false;
        // The catalogue is matched by language alone, and Qt's locale still keeps the country:
        // de_AT uses tarvik_de.qm.
        QTest::newRow("de_AT with German") << "de_AT" << true << "tarvik_de.qm" << "de_AT" << false;
        QTest::newRow("ja_JP with German") << "ja_JP" << true << "tarvik_en.qm" << "en_US" << true;
        // Another catalogue in the folder makes no difference to Chinese, which still needs none.
        QTest::newRow("zh_CN with German") << "zh_CN" << true << "" << "zh_CN" << false;
    }

    void languageFromTheLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, withGerman);
        QFETCH(QString, catalogue);
        QFETCH(QString, qtLocale);
        QFETCH(bool, fallback);
        QTemporaryDir folder;
        QString const english = QStringLiteral(":/translations/tarvik_en.qm");
        // The folder holds just the catalogues a row asks for. The German one is a copy of the
        // English, since only file names are compared and never the texts.
        QVERIFY(QFile::copy(english, folder.filePath(QStringLiteral("tarvik_en.qm"))));
        if (withGerman)
            QVERIFY(QFile::copy(english, folder.filePath(QStringLiteral("tarvik_de.qm"))));
        Language const language = ChooseLanguage(QLocale(locale), folder.path(), QStringLiteral("tarvik"));
        // Only the file name is compared, as the temporary folder's path differs on each run; an
        // empty path gives an empty name.
        QCOMPARE(QFileInfo(language.catalogue).fileName(), catalogue);
        QCOMPARE(language.qtLocale.name(), qtLocale);
        QCOMPARE(language.fallback, fallback);
    }

    // The catalogue built into the program is found and loaded for English, and the world's texts
    // come through it as well.
    void englishLoadsOursQtsAndTheWorlds()
    {
        Sandbox sandbox;
        Session session;
        QVERIFY(session.Start());
        // A default-constructed QLocale is the current default, so this remembers it for the
        // guard.
        QLocale const previous;
        // Declared after the session, so it runs while the session still exists. The default
        // locale is set last, so that it holds whatever the loading does to it.
        auto restore = qScopeGuard([&] {
            session.Qt().LoadTranslations(QLocale::c());
            QLocale::setDefault(previous);
        });
        // German has no catalogue of its own here, so this takes the same fallback as the plain
        // de_DE row, this time with the built-in files.
        Language const language = session.Qt().LoadTranslations(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(language.catalogue, QStringLiteral(":/translations/tarvik_en.qm"));
        QCOMPARE(QString::fromStdString(Document::UntitledName()), QStringLiteral("Untitled"));
        // The first 29 characters end with the dot of "solution.txt", so the rest of the message
        // may be reworded freely.
        QCOMPARE(QString::fromStdString(MissingFileMessage()).left(29), QStringLiteral("Tarvik cannot find “solution."));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));

        // Going back must undo both sets of texts, the program's and Qt's, within the same
        // session.
        session.Qt().LoadTranslations(QLocale::c());
        QCOMPARE(QString::fromStdString(Document::UntitledName()), QStringLiteral("无标题"));
        QCOMPARE(QString::fromStdString(MissingFileMessage()), QStringLiteral("找不到“solution.txt”，无法查看最佳策略。\n\n将为您演示默认的吃豆策略。"));
        QVERIFY(QCoreApplication::translate("QFileDialog", "Look in:") != QStringLiteral("Look in:"));
    }

    void qtTextsInTheSystemLanguage()
    {
        QLocale const previous;
        // Must come before the session starts: no translations are loaded explicitly before the
        // labels are checked.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        auto restore = qScopeGuard([&] { QLocale::setDefault(previous); });
        Sandbox sandbox;
        Session session;
        QVERIFY(session.Start());
        // Checked first, so that a missing Qt package is named as the cause instead of showing up
        // as a wrong label.
        QVERIFY2(QFileInfo::exists(QtApplication::QtTranslationsPath() + QStringLiteral("/qtbase_zh_CN.qm")),
            "Qt's Chinese catalogue is installed");

        // A file dialog's own labels and its overwrite question come from Qt's catalogue.
        QString const lookIn = QCoreApplication::translate("QFileDialog", "Look in:");
        // translate() returns the source text when it finds no translation, so a different text
        // proves that a catalogue is in use.
        QVERIFY2(lookIn != QStringLiteral("Look in:"), qPrintable(lookIn));
        QVERIFY(QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            != QStringLiteral("%1 already exists.\nDo you want to replace it?"));
        QFileDialog dialog;
        // A native dialog would have no Qt label to look up; Qt's own has one under the name
        // lookInLabel.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(label);
        QCOMPARE(label->text(), lookIn);

        // The program's own texts stay as they are.
        QCOMPARE(session.Window()->windowTitle(), QStringLiteral("Tarvik - 无标题"));
        QCOMPARE(session.Window()->FindAction(ID_APP_EXIT)->text(), QStringLiteral("退出(&X)"));

        // In a language Qt has no catalogue for, nothing is loaded and English stays.
        QVERIFY(!session.Qt().LoadQtTranslations(QLocale(QLocale::Zulu, QLocale::SouthAfrica)));
        // The failed load must also have removed the Chinese Qt texts loaded before, or the lookup
        // would still find them.
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    }
};

// Creates a QApplication before the tests run, which the windows, boxes and dialogs here need.
QTEST_MAIN(DesktopTest)
#include "DesktopTest.moc"
