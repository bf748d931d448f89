// The program in the language of the system it runs on, every window in one language. CMake runs
// this test once for each of several locales (LANG), with TARVIK_EXPECTED_LANGUAGE naming what
// the user must see: "zh" (the texts as written) or "en".
#include "AppTesting.h"

#include "app/AboutDlg.h"
#include "res/Resource.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPushButton>
#include <QRegularExpression>

#include <langinfo.h>

using namespace tarvik;
using namespace tarvik::testing;

namespace {

// Latin words that belong in the Chinese texts: names, the buttons of the scene, keys, formats.
QStringList const kLatinInChinese { "Tarvik", "kovra", "Go", "Stop", "Alt", "Ctrl", "Shift", "Tab", "Home", "End",
    "solution", "txt", "PNG" };

bool IsChinese(QChar c)
{
    char16_t const u = c.unicode();
    return (u >= 0x3000 && u <= 0x303F) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF);
}

// Characters that only traditional Chinese writes so (their simplified forms differ): among them
// the ones of Qt's traditional file dialogs and boxes (尋找於, 檔名, 開啟, 儲存). Our texts are
// simplified, so Qt's must be too.
QString const kTraditionalOnly = QStringLiteral("尋檔開啟儲類資夾層覽視詳單這個與為錄據們來時會對說從頁訊號無關閉選擇檢確認應設舊極");

// Why `text` is not wholly in `language`, or nothing when it is.
QString WhyNotIn(QString const& language, QString const& text)
{
    bool const chinese = std::any_of(text.begin(), text.end(), IsChinese);
    QStringList latin;
    static QRegularExpression const word(QStringLiteral("[A-Za-z]{2,}"));
    for (auto const& match : word.globalMatch(text))
        latin.append(match.captured());
    if (language == QLatin1String("en")) {
        if (chinese)
            return QStringLiteral("has Chinese");
        if (latin.isEmpty())
            return QStringLiteral("has no English");
        return {};
    }
    if (!chinese)
        return QStringLiteral("has no Chinese");
    for (QChar const c : text) {
        if (kTraditionalOnly.contains(c))
            return QStringLiteral("has a traditional character: ") + c;
    }
    latin.removeIf([](QString const& w) { return kLatinInChinese.contains(w); });
    if (!latin.isEmpty())
        return QStringLiteral("has English: ") + latin.join(QLatin1Char(' '));
    return {};
}

// The texts a dialog shows: its title, labels and buttons.
QStringList TextsOf(QWidget* dialog)
{
    QStringList texts { dialog->windowTitle() };
    for (auto* label : dialog->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            texts.append(label->text());
    }
    for (auto* button : dialog->findChildren<QPushButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            texts.append(button->text());
    }
    return texts;
}

}

class LanguageTest : public QObject {
    Q_OBJECT

    QString m_language;
    QStringList m_failures;
    std::unique_ptr<Sandbox> m_sandbox;

    // Records every text of `texts` not in the expected language, after taking out the
    // sandbox's paths (names from outside are shown as they are).
    void Expect(QString const& where, QStringList const& texts)
    {
        for (QString text : texts) {
            text.remove(m_sandbox->Path(QString()));
            if (QString const why = WhyNotIn(m_language, text); !why.isEmpty())
                m_failures.append(QStringLiteral("%1 %2: %3").arg(where, why, text));
        }
    }

    // Texts Qt or the C library words: in Chinese as above; in English exactly Qt's own English,
    // since a Latin text in another language would pass for English.
    void ExpectTheirs(QString const& where, QStringList const& texts, QStringList const& english)
    {
        if (m_language != QLatin1String("en"))
            return Expect(where, texts);
        for (QString const& text : texts) {
            if (!english.contains(text))
                m_failures.append(QStringLiteral("%1 is not Qt's English: %2").arg(where, text));
        }
    }

    // Runs `open` and collects what the modal dialog it shows says, then closes the dialog.
    template <typename Open>
    QStringList TextsOfModal(Open open, std::function<void(QWidget*)> inspect = {})
    {
        QStringList texts;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || !dialog->isVisible())
                return;
            answer.stop();
            texts = TextsOf(dialog);
            if (inspect)
                inspect(dialog);
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                box->button(QMessageBox::Ok)->click();
            else
                static_cast<QDialog*>(dialog)->reject();
        });
        answer.start(20);
        open();
        return texts;
    }

private slots:
    void initTestCase()
    {
        m_language = qEnvironmentVariable("TARVIK_EXPECTED_LANGUAGE");
        if (m_language.isEmpty())
            QSKIP("run by CTest under a chosen locale");
    }

    void init()
    {
        m_failures.clear();
        m_sandbox = std::make_unique<Sandbox>();
    }

    void cleanup() { m_sandbox.reset(); }

    // From the start, through the menu and its commands, to the messages: every window in the
    // language of the locale, Qt's parts of them included.
    void everyWindowInOneLanguage()
    {
        CTarvikApp app;
        QStringList startBoxes;
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                startBoxes += TextsOf(box);
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(20);
        QVERIFY(app.InitInstance());
        answer.stop();
        auto const closeAtEnd = qScopeGuard([&] {
            WidgetOf(app.MainWindow())->close();
            app.ExitInstance();
        });
        // The help box and the missing-file box, with their captions and buttons.
        QCOMPARE(startBoxes.size(), 6);
        Expect(QStringLiteral("start box"), { startBoxes[1], startBoxes[2], startBoxes[4], startBoxes[5] });
        QVERIFY(startBoxes[1].contains(QStringLiteral("Tab")));

        FrameWidget* frame = WidgetOf(app.MainWindow());
        QString const caption = frame->windowTitle();
        QVERIFY2(caption.startsWith(QStringLiteral("Tarvik - ")), qPrintable(caption));
        Expect(QStringLiteral("caption"), { caption.mid(9) });

        for (QAction* popup : frame->menuBar()->actions()) {
            QStringList texts { popup->text() };
            QSet<QChar> mnemonics;
            for (QAction* item : popup->menu()->actions()) {
                if (item->isSeparator() || !item->isVisible())
                    continue;
                texts.append(item->text());
                if (qsizetype const amp = item->text().indexOf(QLatin1Char('&')); amp >= 0) {
                    QChar const key = item->text().at(amp + 1).toLower();
                    QVERIFY2(!mnemonics.contains(key), qPrintable(item->text()));
                    mnemonics.insert(key);
                }
            }
            Expect(QStringLiteral("menu"), texts);
        }

        QStringList fits;
        Expect(QStringLiteral("about box"), TextsOfModal([&] { app.MainWindow()->RouteCommand(ID_APP_ABOUT); }, [&](QWidget* about) {
            for (auto* label : about->findChildren<QLabel*>()) {
                if (!label->text().isEmpty() && label->fontMetrics().horizontalAdvance(label->text()) > label->width())
                    fits.append(label->text());
            }
        }));
        QVERIFY2(fits.isEmpty(), qPrintable(QStringLiteral("cut off in the about box: ") + fits.join(QLatin1Char('|'))));

        // The reasons: one worded by Qt, one by the C library, which can word Chinese only with
        // UTF-8 characters (not in the plain C locale).
        QFile(m_sandbox->Path(QStringLiteral("plain.txt"))).open(QIODevice::WriteOnly);
        QStringList names { m_sandbox->Path(QStringLiteral("absent/x.txt")) };
        if (std::string_view(nl_langinfo(CODESET)) == "UTF-8")
            names.append(m_sandbox->Path(QStringLiteral("plain.txt/x.txt")));
        for (QString const& name : names) {
            QStringList texts = TextsOfModal([&] { QVERIFY(!app.OpenDocumentFile(name.toStdString())); });
            QCOMPARE(texts.size(), 3);
            QStringList const parts = texts[1].remove(name).split(QStringLiteral("\n\n"));
            QCOMPARE(parts.size(), 2);
            Expect(QStringLiteral("open failed"), { parts[0], texts[2] });
            ExpectTheirs(QStringLiteral("open failed, the reason"), { parts[1] },
                { QStringLiteral("No such file or directory"), QStringLiteral("Not a directory") });
        }

        // Qt's file dialogs: our titles and filter, Qt's labels and buttons.
        QStringList const qtLabels { QStringLiteral("Look in:"), QStringLiteral("File &name:"), QStringLiteral("Files of type:"),
            QStringLiteral("Cancel") };
        QString filter;
        QStringList texts = TextsOfModal([&] { app.GetPrompts().AskOpenFileName(); }, [&](QWidget* dialog) {
            filter = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))->currentText();
        });
        QVERIFY(texts.size() > 3);
        Expect(QStringLiteral("open dialog"), { texts.takeFirst(), filter.remove(QStringLiteral("(*)")) });
        ExpectTheirs(QStringLiteral("open dialog"), texts, qtLabels + QStringList { QStringLiteral("&Open") });
        texts = TextsOfModal([&] { app.GetPrompts().AskSaveFileName("x"); });
        QVERIFY(texts.size() > 3);
        Expect(QStringLiteral("save dialog"), { texts.takeFirst() });
        ExpectTheirs(QStringLiteral("save dialog"), texts, qtLabels + QStringList { QStringLiteral("&Save") });

        // What the file dialogs list: the kinds of files.
        ExpectTheirs(QStringLiteral("file kind"), { QMimeDatabase().mimeTypeForName(QStringLiteral("image/png")).comment() },
            { QStringLiteral("PNG image") });

        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(LanguageTest)
#include "LanguageTest.moc"
