#pragma once
// Gives the sheet window the project tools' dialogs (copying items from the project file, importing from
// another project, the expression wizard) and the totals-part wizard, all asking through the sheet's prompts.

class TAppLiFrm;

void GiveProjectTools(TAppLiFrm& sheet);
