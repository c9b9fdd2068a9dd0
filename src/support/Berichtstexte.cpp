/*
 * Supplies the wording of the bug reporter, one function per text, each handing a fixed key and a
 * default to Lokalisiert. Because these are functions and not constants, nothing is looked up
 * during static initialisation, and each call asks again. The result is a string of the caller's
 * own, which it may alter, as GespeichertMeldung does. The keys are the link to the translations:
 * changing one here without changing it there cuts the text off from its translation, while a
 * default can be reworded freely.
 */
#include "support/Berichtstexte.h"

#include "platform/Lokalisierung.h"

namespace merix::Fehlerbericht {

QString kApplicationDetails() {
    return Lokalisiert("BugReporter.kApplicationDetails", "Application details");
}
// Serves as a caption in the list of error classes. The code stored beside it there,
// "ApplicationFreezed", is a literal of its own, so a translation changes what is displayed but
// not the code.
QString kApplicationFreezed() {
    return Lokalisiert("BugReporter.kApplicationFreezed", "Application freezed");
}
QString kBug() {
    return Lokalisiert("BugReporter.kBug", "Bug");
}
QString kBugReporterTitle() {
    return Lokalisiert("BugReporter.kBugReporterTitle", "BugReporter");
}
QString kCancel() {
    return Lokalisiert("BugReporter.kCancel", "Cancel");
}
QString kClassification() {
    return Lokalisiert("BugReporter.kClassification", "Classification:");
}
QString kComments() {
    return Lokalisiert("BugReporter.kComments", "Comments:");
}
QString kCompanyLabel() {
    return Lokalisiert("BugReporter.kCompanyLabel", "Your Company:");
}
QString kComputer() {
    return Lokalisiert("BugReporter.kComputer", "Your Computer:");
}
// The default is one sentence split over two literals, which the compiler joins; the space before
// the closing quote keeps "current" and "state" apart.
QString kContinueExplanation() {
    return Lokalisiert("BugReporter.kContinueExplanation",
                       "If you continue the application may not work correctly as the current "
                       "state may be undefined.");
}
QString kContinueLabel() {
    return Lokalisiert("BugReporter.kContinueLabel", "Continue");
}
QString kContinueQuestion() {
    return Lokalisiert(
        "BugReporter.kContinueQuestion",
        "The application had an error. Do you want to quit or do you want to continue?");
}
QString kCrash() {
    return Lokalisiert("BugReporter.kCrash", "Crash");
}
QString kDataLoss() {
    return Lokalisiert("BugReporter.kDataLoss", "Data loss");
}
QString kDescription() {
    return Lokalisiert("BugReporter.kDescription", "Description:");
}
// Differs from kDescription in its key and in having no colon, so the two can be translated
// independently.
QString kDescriptionODP() {
    return Lokalisiert("BugReporter.kDescriptionODP", "Description");
}
QString kEmailLabel() {
    return Lokalisiert("BugReporter.kEmailLabel", "Your email address:");
}
QString kFailedToCreateTextFile() {
    return Lokalisiert("BugReporter.kFailedToCreateTextFile", "Failed to create text file.");
}
QString kFeatureOrder() {
    return Lokalisiert("BugReporter.kFeatureOrder", "Feature order (will cost money)");
}
QString kFeatureRequest() {
    return Lokalisiert("BugReporter.kFeatureRequest", "Your feature request:");
}
// Caption of a class in KlassifikationenWunsch, next to kWish and kFeatureOrder; kFeatureRequest,
// with its colon, is a separate text under a separate key.
QString kFeatureRequestODP() {
    return Lokalisiert("BugReporter.kFeatureRequestODP", "Feature request");
}
// The percent sign marks the place of the support address, which GespeichertMeldung fills in. A
// translation has to keep it, or the message names no address. It must not use a percent sign for
// anything else, since each one is replaced.
QString kFileSaved() {
    return Lokalisiert("BugReporter.kFileSaved",
                       "The file was saved. Please email it to %. Thank you.");
}
QString kImportantBug() {
    return Lokalisiert("BugReporter.kImportantBug", "Importand bug");
}
QString kInternetTrouble() {
    return Lokalisiert("BugReporter.kInternetTrouble",
                       "Es gibt ein Problem mit der Internetverbindung. Sie können den Bericht "
                       "jetzt speichern und selbst per Email verschicken.");
}
QString kNameLabel() {
    return Lokalisiert("BugReporter.kNameLabel", "Your name:");
}
// A class the user can pick, with the code "NotSet"; it is distinct from the blank entry that
// heads the list, whose caption and code are both empty.
QString kNotSet() {
    return Lokalisiert("BugReporter.kNotSet", "Not set");
}
QString kPerformance() {
    return Lokalisiert("BugReporter.kPerformance", "Performance");
}
QString kProblemDescription() {
    return Lokalisiert("BugReporter.kProblemDescription", "Problem Description:");
}
QString kProduct() {
    return Lokalisiert("BugReporter.kProduct", "Product:");
}
QString kquitLabel() {
    return Lokalisiert("BugReporter.kquitLabel", "Quit");
}
QString kReasonBugReport() {
    return Lokalisiert("BugReporter.kReasonBugReport",
                       "Please enter your bug report in this form:");
}
QString kReasonCrash() {
    return Lokalisiert(
        "BugReporter.kReasonCrash",
        "This application crashed recently. You can send a bug report to us so we can fix it:");
}
// The default ends in a space, which belongs to the text and is returned with it.
QString kReasonException() {
    return Lokalisiert("BugReporter.kReasonException",
                       "This application has produced an error. Please fill this form so we can "
                       "locate the bug and fix it: ");
}
QString kReasonFeature() {
    return Lokalisiert("BugReporter.kReasonFeature", "Please enter your feature request here:");
}
QString kReproduce() {
    return Lokalisiert("BugReporter.kReproduce", "Steps to reproduce:");
}
QString kSave() {
    return Lokalisiert("BugReporter.kSave", "Save...");
}
QString kSecurityProblem() {
    return Lokalisiert("BugReporter.kSecurityProblem", "Security problem");
}
QString kSend() {
    return Lokalisiert("BugReporter.kSend", "Send");
}
QString kShowdetails() {
    return Lokalisiert("BugReporter.kShowdetails", "Show details");
}
QString kSubject() {
    return Lokalisiert("BugReporter.kSubject", "Short description:");
}
QString kThankYou() {
    return Lokalisiert("BugReporter.kThankYou", "Thank you for the feedback.");
}
QString kUsability() {
    return Lokalisiert("BugReporter.kUsability", "Usability");
}
QString kUserInterface() {
    return Lokalisiert("BugReporter.kUserInterface", "User Interface");
}
// First named class in the list for wishes, after the blank entry.
QString kWish() {
    return Lokalisiert("BugReporter.kWish", "Wish");
}
QString kYourdetails() {
    return Lokalisiert("BugReporter.kYourdetails", "Your details");
}

}  // namespace merix::Fehlerbericht
