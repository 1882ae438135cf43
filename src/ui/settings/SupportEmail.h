#pragma once

#include "engine/core/Task.h"
#include "platform/Sharing.h"

/// Lets the player write to support, with the facts about them and their device that support needs.
namespace glimmer::SupportEmail {

/// Opens the mail composer, and then uploads the log that the mail points to. Without a subject the mail gets the
/// standard one, whose build tag tells support what kind of player is writing.
Task<bool> Prompt(std::string emailSubject = {});

/// The subject of a mail that tells the team what the player thinks of the game, in the player's language.
std::string FeedbackSubject();

/// The same mail, without opening it.
Task<MailDraft> PrepareMailMessage(std::string emailSubject = {});

} // namespace glimmer::SupportEmail
