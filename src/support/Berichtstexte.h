#pragma once

#include <QString>

// The texts the bug reporter shows, each looked up by its key
// ("BugReporter.kSend") when it is used, with its default when no translation
// has it. kProblemDescription, kReasonCrash, kShowdetails and kSubject are
// kept for translators although no window shows them.
namespace merix::Fehlerbericht {

QString kApplicationDetails();
QString kApplicationFreezed();
QString kBug();
QString kBugReporterTitle();
QString kCancel();
QString kClassification();
QString kComments();
QString kCompanyLabel();
QString kComputer();
QString kContinueExplanation();
QString kContinueLabel();
QString kContinueQuestion();
QString kCrash();
QString kDataLoss();
QString kDescription();
QString kDescriptionODP();
QString kEmailLabel();
QString kFailedToCreateTextFile();
QString kFeatureOrder();
QString kFeatureRequest();
QString kFeatureRequestODP();
QString kFileSaved();
QString kImportantBug();
QString kInternetTrouble();
QString kNameLabel();
QString kNotSet();
QString kPerformance();
QString kProblemDescription();
QString kProduct();
QString kquitLabel();
QString kReasonBugReport();
QString kReasonCrash();
QString kReasonException();
QString kReasonFeature();
QString kReproduce();
QString kSave();
QString kSecurityProblem();
QString kSend();
QString kShowdetails();
QString kSubject();
QString kThankYou();
QString kUsability();
QString kUserInterface();
QString kWish();
QString kYourdetails();

}  // namespace merix::Fehlerbericht
