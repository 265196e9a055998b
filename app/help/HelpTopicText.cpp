/*
 * Renders a help topic as rich text: the escaped title as a heading, then each paragraph split at
 * blank lines. Each line of a paragraph becomes its own paragraph, or a bullet when it starts with
 * "- ".
 */
#include "app/help/HelpTopicText.h"

#include <QStringList>

#include "app/help/HelpFile.h"

namespace pixmoor {

namespace {

const QString ListItemMark = QStringLiteral("- ");

QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString ParagraphHtml(const QString& paragraph) {
    QString html;
    QString items;
    for (const QString& line : paragraph.split(QLatin1Char('\n'))) {
        if (line.startsWith(ListItemMark)) {
            items += QStringLiteral("<li>%1</li>").arg(Escaped(line.mid(ListItemMark.size())));
        } else {
            html += QStringLiteral("<p>%1</p>").arg(Escaped(line));
        }
    }
    // Bullets are collected and placed after the paragraph's plain lines, so "A\n- b\nC" gives
    // <p>A</p><p>C</p><ul><li>b</li></ul>.
    if (!items.isEmpty()) {
        html += QStringLiteral("<ul>%1</ul>").arg(items);
    }
    return html;
}

}  // namespace

QString TopicHtml(const THelpTopic& topic) {
    QString html = QStringLiteral("<h3>%1</h3>").arg(Escaped(QString::fromStdString(topic.Title)));
    for (const QString& paragraph :
         QString::fromStdString(topic.Text).split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        html += ParagraphHtml(paragraph);
    }
    return html;
}

}  // namespace pixmoor
