#pragma once

#include <QString>

namespace pixmoor {

struct THelpTopic;

// A topic as rich text for the help window and the popups: the title as a heading, then
// its paragraphs, list items as bullets.
QString TopicHtml(const THelpTopic& topic);

}  // namespace pixmoor
