#pragma once

#include <QString>

class DocumentTable;
class Prompter;

// After an unclean exit: lists the fail-safe copies that hold work their
// files do not have, and restores into tabs, discards or keeps them as the
// user chooses.
void OfferCrashRecovery(const QString& failSafeDir, Prompter& prompter, DocumentTable& documents);
