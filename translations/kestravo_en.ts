<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr">
<context>
    <name>AccessibleCell</name>
    <message>
        <source>vide</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>kestravo : aucun écran : définissez DISPLAY, ou voyez kestravo --help</source>
        <translation>kestravo: no display: set DISPLAY, or see kestravo --help</translation>
    </message>
    <message>
        <source>kestravo : %1</source>
        <translation>kestravo: %1</translation>
    </message>
</context>
<context>
    <name>ClassroomMenus</name>
    <message>
        <source>&amp;Animation</source>
        <translation>&amp;Animation</translation>
    </message>
    <message>
        <source>Pause / Reprendre</source>
        <translation>Pause / Resume</translation>
    </message>
    <message>
        <source>Image suivante</source>
        <translation>Next frame</translation>
    </message>
    <message>
        <source>Plein écran</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>Quitter le plein écran</source>
        <translation>Leave full screen</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Plus lent</source>
        <translation>Slower</translation>
    </message>
    <message>
        <source>Plus rapide</source>
        <translation>Faster</translation>
    </message>
    <message>
        <source>Vitesse normale</source>
        <translation>Normal speed</translation>
    </message>
    <message>
        <source>A&amp;ffichage</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Ajuster à l&apos;écran</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>Agrandir</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>Réduire</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>Taille d&apos;origine</source>
        <translation>Original size</translation>
    </message>
    <message>
        <source>Copier l&apos;image</source>
        <translation>Copy picture</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>pause</source>
        <translation>paused</translation>
    </message>
    <message>
        <source>vitesse %1</source>
        <translation>speed %1</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>L&apos;image n&apos;a pas été enregistrée.</source>
        <translation>The picture was not saved.</translation>
    </message>
    <message>
        <source>Aiguilles étalonnées</source>
        <translation>Calibrated hands</translation>
    </message>
    <message>
        <source>Contraste élevé</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>Fiche d&apos;exercices…</source>
        <translation>Worksheet…</translation>
    </message>
    <message>
        <source>Fiche d&apos;exercices</source>
        <translation>Worksheet</translation>
    </message>
    <message>
        <source>les arrêts de la leçon</source>
        <translation>the lesson&apos;s stops</translation>
    </message>
    <message>
        <source>La vitesse la plus lente est déjà choisie.</source>
        <translation>The slowest speed is already chosen.</translation>
    </message>
    <message>
        <source>La vitesse la plus rapide est déjà choisie.</source>
        <translation>The fastest speed is already chosen.</translation>
    </message>
</context>
<context>
    <name>ClassroomScale</name>
    <message>
        <source>Grand affichage</source>
        <translation>Large display</translation>
    </message>
    <message>
        <source>En plein écran, les lectures des horloges et le commentaire à la taille d&apos;une salle de classe</source>
        <translation>In full screen, the clocks&apos; readings and the comment at a classroom&apos;s size</translation>
    </message>
</context>
<context>
    <name>ClockLabelName</name>
    <message>
        <source>Horloge %1</source>
        <translation>Clock %1</translation>
    </message>
    <message>
        <source>Horloge de %1</source>
        <translation>%1&apos;s clock</translation>
    </message>
    <message>
        <source>Horloge du train</source>
        <translation>Train clock</translation>
    </message>
    <message>
        <source>Horloge</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Distance entre les horloges</source>
        <translation>Distance between the clocks</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <extracomment>A clock&apos;s name, then what its label shows: &quot;Horloge A : 10 s&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Avec --class-summary : écrit le bilan en PDF dans ce fichier.</source>
        <translation>With --class-summary: writes the summary as a PDF to this file.</translation>
    </message>
    <message>
        <source>Avec --lab : écrit le corrigé de l&apos;activité du scénario, une étape par ligne (question, sorte de réponse, réponse juste et tolérance, séparées par des tabulations), et quitte, sans fenêtre.</source>
        <translation>With --lab: writes the answer key of the scenario&apos;s activity, one step a line (question, kind of answer, right answer and tolerance, separated by tabs), and quits, without a window.</translation>
    </message>
    <message>
        <source>dossier</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>Écrit le bilan de la classe des fichiers de réponses (.kestravo-results) du dossier, en CSV, et quitte, sans fenêtre.</source>
        <translation>Writes the class summary of the folder&apos;s results files (.kestravo-results), as CSV, and quits, without a window.</translation>
    </message>
    <message>
        <source>fichier.csv</source>
        <translation>file.csv</translation>
    </message>
    <message>
        <source>Avec --class-summary : écrit le bilan dans ce fichier.</source>
        <translation>With --class-summary: writes the summary to this file.</translation>
    </message>
    <message>
        <source>« --print-activity » demande un scénario : --lab NOM ou un fichier .kestravo</source>
        <translation>“--print-activity” needs a scenario: --lab NAME or a .kestravo file</translation>
    </message>
    <message>
        <source>« --print-activity » et « %1 » ne vont pas ensemble</source>
        <translation>“--print-activity” and “%1” do not go together</translation>
    </message>
    <message>
        <source>l&apos;option « --class-summary » attend un dossier</source>
        <translation>the option “--class-summary” expects a folder</translation>
    </message>
    <message>
        <source>« --class-summary » va seul : sans --lab, --lesson ni --worksheet</source>
        <translation>“--class-summary” goes alone: without --lab, --lesson or --worksheet</translation>
    </message>
    <message>
        <source>« %1 » ne sert qu&apos;avec --class-summary</source>
        <translation>“%1” is only used with --class-summary</translation>
    </message>
    <message>
        <source>l&apos;option « %1 » attend un nom de fichier</source>
        <translation>the option “%1” expects a file name</translation>
    </message>
    <message>
        <source>Affiche cette aide et quitte.</source>
        <translation>Print this help and exit.</translation>
    </message>
    <message>
        <source>Affiche la version et quitte.</source>
        <translation>Print the version and exit.</translation>
    </message>
    <message>
        <source>langue</source>
        <translation>language</translation>
    </message>
    <message>
        <source>Langue du programme : fr (français) ou en (anglais).</source>
        <translation>Language of the program: fr (French) or en (English).</translation>
    </message>
    <message>
        <source>Ouvre le programme sur la leçon N (voir ci-dessous), qui démarre aussitôt.</source>
        <translation>Open the program with lesson N (see below) playing.</translation>
    </message>
    <message>
        <source>Ouvre la fenêtre en plein écran.</source>
        <translation>Open the window in full screen.</translation>
    </message>
    <message>
        <source>Mesure de la vitesse relative</source>
        <translation>Measuring the relative speed</translation>
    </message>
    <message>
        <source>Mesure d&apos;une longueur en mouvement</source>
        <translation>Measuring a moving length</translation>
    </message>
    <message>
        <source>Relativité</source>
        <translation>Time dilation</translation>
    </message>
    <message>
        <source>Encore Simultanéité : cas non relativiste</source>
        <translation>Simultaneity: non-relativistic case</translation>
    </message>
    <message>
        <source>Encore Simultanéité : cas relativiste, réf. astronautes</source>
        <translation>Simultaneity: relativistic case, astronauts&apos; frame</translation>
    </message>
    <message>
        <source>Encore Simultanéité : cas relativiste, réf. labo</source>
        <translation>Simultaneity: relativistic case, laboratory frame</translation>
    </message>
    <message>
        <source>option inconnue « %1 »</source>
        <translation>unknown option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>l&apos;option « %1 » attend une valeur</source>
        <translation>option &apos;%1&apos; needs a value</translation>
    </message>
    <message>
        <source>langue « %1 » inconnue ; choisissez fr ou en</source>
        <translation>unknown language &apos;%1&apos;; choose fr or en</translation>
    </message>
    <message>
        <source>leçon « %1 » inconnue ; choisissez un numéro de 1 à %2</source>
        <translation>unknown lesson &apos;%1&apos;; choose a number from 1 to %2</translation>
    </message>
    <message>
        <source>Pour la liste des options : %1 --help</source>
        <translation>For the list of options: %1 --help</translation>
    </message>
    <message>
        <source>Utilisation : %1 [options]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>KESTRAVO : leçons de relativité restreinte en animations.</source>
        <translation>KESTRAVO: special relativity lessons in animations.</translation>
    </message>
    <message>
        <source>Options :</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Leçons, dans l&apos;ordre du menu « Sujets » :</source>
        <translation>Lessons, in the order of the Topics menu:</translation>
    </message>
    <message>
        <source>Licence GNU GPL version 3 ou ultérieure &lt;https://www.gnu.org/licenses/gpl.html&gt;.</source>
        <translation>License GNU GPL version 3 or later &lt;https://www.gnu.org/licenses/gpl.html&gt;.</translation>
    </message>
    <message>
        <source>Logiciel libre : vous pouvez le modifier et le redistribuer ; il est fourni sans aucune garantie.</source>
        <translation>This is free software: you are free to change and redistribute it. There is NO WARRANTY.</translation>
    </message>
    <message>
        <source>l&apos;option « %1 » ne prend pas de valeur (« %2 » est de trop)</source>
        <translation>option &apos;%1&apos; takes no value (&apos;%2&apos; is one too many)</translation>
    </message>
    <message>
        <source>scénario</source>
        <translation>scenario</translation>
    </message>
    <message>
        <source>Ouvre le laboratoire sur un scénario : un nom ci-dessous ou un fichier .kestravo (un fichier .kestravo seul fait de même).</source>
        <translation>Open the laboratory on a scenario: a name below or a .kestravo file (a .kestravo file alone does the same).</translation>
    </message>
    <message>
        <source>Avec --lab : écrit le tableau des événements du scénario (texte séparé par des tabulations) et quitte, sans fenêtre.</source>
        <translation>With --lab: print the scenario&apos;s events table (tab-separated text) and exit, with no window.</translation>
    </message>
    <message>
        <source>argument inattendu « %1 » : le programme n&apos;ouvre que des scénarios .kestravo</source>
        <translation>unexpected argument &apos;%1&apos;: the program opens only .kestravo scenarios</translation>
    </message>
    <message>
        <source>l&apos;option « --lab » attend un nom de scénario ou un fichier</source>
        <translation>option &apos;--lab&apos; needs a scenario name or a file</translation>
    </message>
    <message>
        <source>« --print-events » demande un scénario : --lab NOM ou un fichier .kestravo</source>
        <translation>&apos;--print-events&apos; needs a scenario: --lab NAME or a .kestravo file</translation>
    </message>
    <message>
        <source>fichier.pdf</source>
        <translation>file.pdf</translation>
    </message>
    <message>
        <source>l&apos;option « --worksheet » attend un nom de fichier</source>
        <translation>the option &quot;--worksheet&quot; expects a file name</translation>
    </message>
    <message>
        <source>« --worksheet » demande une leçon ou un scénario : --lesson N ou --lab NOM, l&apos;un des deux</source>
        <translation>&quot;--worksheet&quot; needs a lesson or a scenario: --lesson N or --lab NAME, one of the two</translation>
    </message>
    <message>
        <source>Avec --lesson N ou --lab : écrit la fiche d&apos;exercices de la leçon ou du scénario en PDF (en HTML pour un nom en .html) et quitte, sans fenêtre (sans les réponses, sauf avec --answers).</source>
        <translation>With --lesson N or --lab: writes the lesson&apos;s or the scenario&apos;s worksheet as a PDF (as HTML for a .html name) and quits, with no window (without the answers, unless --answers is given).</translation>
    </message>
    <message>
        <source>Avec --worksheet : la fiche finit par le corrigé.</source>
        <translation>With --worksheet: the worksheet ends with the answer key.</translation>
    </message>
    <message>
        <source>Avec --worksheet : N décimales au plus, de 0 à 6 (2 sans l&apos;option).</source>
        <translation>With --worksheet: N decimals at most, 0 to 6 (2 without the option).</translation>
    </message>
    <message>
        <source>Avec --worksheet : les valeurs exactes en fractions (4/3).</source>
        <translation>With --worksheet: exact values as fractions (4/3).</translation>
    </message>
    <message>
        <source>Avec --worksheet : le ciel et le sol en pleines couleurs (sans économie d&apos;encre).</source>
        <translation>With --worksheet: the sky and the ground in full colour (no ink saving).</translation>
    </message>
    <message>
        <source>« %1 » ne sert qu&apos;avec --worksheet</source>
        <translation>&quot;%1&quot; only goes with --worksheet</translation>
    </message>
    <message>
        <source>« %1 » décimales : choisissez un nombre de 0 à 6</source>
        <translation>&quot;%1&quot; decimals: choose a number from 0 to 6</translation>
    </message>
    <message>
        <source>nom=valeur</source>
        <translation>name=value</translation>
    </message>
    <message>
        <source>Avec --lab : donne à une grandeur du scénario une autre valeur, dans ses limites (répétable : --set v=0.6 --set d=10).</source>
        <translation>With --lab: gives a quantity of the scenario another value, within its limits (repeatable: --set v=0.6 --set d=10).</translation>
    </message>
    <message>
        <source>Avec --lab : écrit les grandeurs du scénario, leur valeur et leurs limites, et quitte, sans fenêtre.</source>
        <translation>With --lab: writes the scenario&apos;s quantities, their values and limits, and quits, without a window.</translation>
    </message>
    <message>
        <source>« --print-quantities » demande un scénario : --lab NOM ou un fichier .kestravo</source>
        <translation>&quot;--print-quantities&quot; needs a scenario: --lab NAME or a .kestravo file</translation>
    </message>
    <message>
        <source>« --print-quantities » et « --print-events » ne vont pas ensemble</source>
        <translation>&quot;--print-quantities&quot; and &quot;--print-events&quot; do not go together</translation>
    </message>
    <message>
        <source>« --set %1 » : NOM=VALEUR attendu, la valeur un nombre (--set v=0.6)</source>
        <translation>&quot;--set %1&quot;: NAME=VALUE expected, the value a number (--set v=0.6)</translation>
    </message>
    <message>
        <source>« --set » demande un scénario : --lab NOM ou un fichier .kestravo</source>
        <translation>&quot;--set&quot; needs a scenario: --lab NAME or a .kestravo file</translation>
    </message>
    <message>
        <source>« --worksheet » et « %1 » ne vont pas ensemble</source>
        <translation>&quot;--worksheet&quot; and &quot;%1&quot; do not go together</translation>
    </message>
    <message>
        <source>Scénarios du laboratoire, pour --lab, et leurs grandeurs, pour --set :</source>
        <translation>Laboratory scenarios, for --lab, and their quantities, for --set:</translation>
    </message>
    <message>
        <source>%1 = %2 (%3), de %4 à %5</source>
        <translation>%1 = %2 (%3), from %4 to %5</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <extracomment>The program&apos;s name, then what is wrong with its command line.</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>Comments</name>
    <message>
        <source>V = %1 m / (%2 - %3) s</source>
        <translation>V = %1 m / (%2 - %3) s</translation>
    </message>
    <message>
        <source>V = %1 m / (%2 - %3) s  =  %4 m/s</source>
        <translation>V = %1 m / (%2 - %3) s  =  %4 m/s</translation>
    </message>
    <message>
        <source>Mesure de la vitesse relative du train dans un référentiel lié aux rails<byte value="xd"/>Les deux chronomètres sont synchronisés<byte value="xd"/>A noter que les temps et la distance sont mesurés dans le même référentiel.</source>
        <translation>Measuring the relative speed of the train in the frame of reference of the rails<byte value="xd"/>The two stopwatches are synchronised<byte value="xd"/>Note that the times and the distance are measured in the same frame of reference.</translation>
    </message>
    <message>
        <source>La même vitesse relative est mesurée dans un référentiel lié au train<byte value="xd"/>Les deux chronomètres synchronisés mesurent le temps de passage d&apos;un pylône.</source>
        <translation>The same relative speed is measured in the frame of reference of the train<byte value="xd"/>The two synchronised stopwatches time a post as it goes past.</translation>
    </message>
    <message>
        <source>Mesure d&apos;une longueur en mouvement.<byte value="xd"/>La vitesse relative des référentiels étant connue, v = 100 m/s, il suffit de mesurer le temps de passage pour déterminer la longueur du train.</source>
        <translation>Measuring a moving length.<byte value="xd"/>Since the relative speed of the two frames is known, v = 100&#xa0;m/s, timing how long the train takes to go past is enough to find its length.</translation>
    </message>
    <message>
        <source>Nous observons deux événements : le front du train se trouve en face de l&apos;horloge A (origine des temps), ensuite en face de l&apos;horloge B. Les voyageurs du train mesurent l&apos;intervalle de temps qui sépare les deux événements à l&apos;aide d&apos;une seule horloge : ils mesurent leur temps propre. Les observateurs à l&apos;extérieur doivent utiliser deux horloges synchronisées A et B : ils mesurent un temps impropre.</source>
        <translation>We observe two events: the front of the train is level with clock A (time zero), then level with clock B. The passengers on the train measure the time between the two events with a single clock: they measure their proper time. The observers outside must use two synchronised clocks, A and B: what they measure is not a proper time.</translation>
    </message>
    <message>
        <source>Le temps impropre (5s) est supérieur au temps propre (3s) : dilatation du temps.<byte value="xd"/>Dans le référentiel des rails, on peut retrouver le temps propre si on tient compte du temps x/c que met la lumière pour parcourir la distance qui sépare les deux horloges A et B. <byte value="xd"/>Temps propre au carré : 5*5 - 4*4 = 3*3. Vitesse relative : V/c = 4 s /5 s = 0,8. </source>
        <translation>The time measured from the rails (5&#xa0;s) is longer than the proper time (3&#xa0;s): time dilation.<byte value="xd"/>In the frame of the rails the proper time can be found again by taking into account the time x/c that light takes to cover the distance between the two clocks A and B.<byte value="xd"/>Proper time squared: 5² − 4² = 3². Relative speed: V/c = 4&#xa0;s / 5&#xa0;s = 0.8.</translation>
    </message>
    <message>
        <source>Vitesse relative: V/c = 0,8.<byte value="xd"/>Les horloges de Bob et de Bill sont synchronisées. Nous considérons les événements : l&apos;horloge A se trouve en face de Bob (origine des temps), ensuite en face de Bill. <byte value="xd"/>L&apos;horloge A mesure son temps propre. </source>
        <translation>Relative speed: V/c = 0.8.<byte value="xd"/>Bob&apos;s and Bill&apos;s clocks are synchronised. We consider the events: clock A is level with Bob (time zero), then level with Bill.<byte value="xd"/>Clock A measures its proper time.</translation>
    </message>
    <message>
        <source>Bob et Bill peuvent déterminer le temps propre de l&apos;horloge A :  3*3 - 2,4*2,4 = 1,8*1,8.  <byte value="xd"/>Après 3 s (réf. train) Bob se trouve en face de l&apos;horloge B qui indique 5 s tandis que Bill se trouve en face de l&apos;horloge A qui donc indique 1,8 s. Les deux événements &lt;&lt;Bob en face de B&gt;&gt; et &lt;&lt;Bill en face de A&gt;&gt; qui sont simultanés dans le référentiel du train ne le sont plus dans le référentiel des rails.</source>
        <translation>Bob and Bill can work out the proper time of clock A: 3² − 2.4² = 1.8².<byte value="xd"/>After 3&#xa0;s (train frame) Bob is level with clock B, which reads 5&#xa0;s, while Bill is level with clock A, which therefore reads 1.8&#xa0;s. The two events “Bob level with B” and “Bill level with A”, simultaneous in the frame of the train, are no longer simultaneous in the frame of the rails.</translation>
    </message>
    <message>
        <source>Quel temps indique l&apos;horloge A dans le référentiel du train si V/c = 0,8?<byte value="xd"/>Dans le référentiel du train, la distance AB est en mouvement donc contractée :  x/c = 0,8*3 s = 2,4 s.<byte value="xd"/>Ainsi, pour lire l&apos;horloge A au moment où le front du train se trouve en face de B (retenons que B indique 5 s), un deuxième voyageur doit s&apos;installer à une distance de x/c = 2,4 s du premier voyageur.</source>
        <translation>What time does clock A show in the frame of the train if V/c = 0.8?<byte value="xd"/>In the frame of the train the distance AB is moving, so it is contracted: x/c = 0.8 × 3&#xa0;s = 2.4&#xa0;s.<byte value="xd"/>So, to read clock A at the moment the front of the train is level with B (remember that B reads 5&#xa0;s), a second passenger must sit at a distance of x/c = 2.4&#xa0;s from the first one.</translation>
    </message>
</context>
<context>
    <name>DiagramDock</name>
    <message>
        <source>Place du diagramme</source>
        <translation>Diagram&apos;s place</translation>
    </message>
    <message>
        <source>À gauche</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>À droite</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>En bas</source>
        <translation>Below</translation>
    </message>
</context>
<context>
    <name>DiagramOptions</name>
    <message>
        <source>Hyperboles</source>
        <translation>Hyperbolae</translation>
    </message>
    <message>
        <source>Les hyperboles invariantes c²t² − x² = 1, 4, 9… autour de l&apos;origine commune</source>
        <translation>The invariant hyperbolae c²t² − x² = 1, 4, 9… about the shared origin</translation>
    </message>
    <message>
        <source>Simultanéité</source>
        <translation>Simultaneity</translation>
    </message>
    <message>
        <source>La ligne de simultanéité de l&apos;autre référentiel par l&apos;événement choisi</source>
        <translation>The other frame&apos;s line of simultaneity through the chosen event</translation>
    </message>
</context>
<context>
    <name>DividerKeys</name>
    <message>
        <source>%1 % avant le séparateur</source>
        <translation>%1% before the divider</translation>
    </message>
</context>
<context>
    <name>HandoutDialog</name>
    <message>
        <source>Image PNG de la scène (*.png)</source>
        <translation>PNG image of the stage (*.png)</translation>
    </message>
    <message>
        <source>Dessin SVG de l&apos;animation (*.svg)</source>
        <translation>SVG drawing of the animation (*.svg)</translation>
    </message>
    <message>
        <source>Enregistrer l&apos;image</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Enregistrer le diagramme</source>
        <translation>Save diagram</translation>
    </message>
    <message>
        <source>Image PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Dessin SVG (*.svg)</source>
        <translation>SVG drawing (*.svg)</translation>
    </message>
    <message>
        <source>Enregistrer la fiche d&apos;exercices</source>
        <translation>Save the worksheet</translation>
    </message>
    <message>
        <source>Document PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>fiche.pdf</source>
        <translation>worksheet.pdf</translation>
    </message>
    <message>
        <source>Enregistrer le scénario</source>
        <translation>Save the scenario</translation>
    </message>
    <message>
        <source>Scénarios (*.kestravo)</source>
        <translation>Scenarios (*.kestravo)</translation>
    </message>
    <message>
        <source>scénario.kestravo</source>
        <translation>scenario.kestravo</translation>
    </message>
    <message>
        <source>Enregistrer la fiche d&apos;exercices en HTML</source>
        <translation>Save the worksheet as HTML</translation>
    </message>
    <message>
        <source>Page HTML (*.html)</source>
        <translation>HTML page (*.html)</translation>
    </message>
    <message>
        <source>fiche.html</source>
        <translation>worksheet.html</translation>
    </message>
</context>
<context>
    <name>HandoutSaver</name>
    <message>
        <source>Aucun nom de fichier n&apos;a été donné.</source>
        <translation>No file name was given.</translation>
    </message>
    <message>
        <source>L&apos;image n&apos;a pas pu être préparée pour l&apos;enregistrement.</source>
        <translation>The picture could not be prepared for saving.</translation>
    </message>
    <message>
        <source>Le fichier « %1 » déjà présent n&apos;a pas été modifié.</source>
        <translation>The existing file “%1” was left unchanged.</translation>
    </message>
    <message>
        <source>L&apos;écriture de « %1 » a échoué : le disque est peut-être plein%2.</source>
        <translation>Writing “%1” failed: the disk may be full%2.</translation>
    </message>
    <message>
        <source>L&apos;écriture de « %1 » n&apos;a pas pu être achevée : le disque est peut-être plein%2.</source>
        <translation>Writing “%1” could not be completed: the disk may be full%2.</translation>
    </message>
    <message>
        <source>Le dossier « %1 » n&apos;existe pas.</source>
        <translation>The folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>« %1 » est un dossier.</source>
        <translation>“%1” is a folder.</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un dossier.</source>
        <translation>“%1” is not a folder.</translation>
    </message>
    <message>
        <source>Impossible d&apos;écrire dans le dossier « %1 »%2.</source>
        <translation>Cannot write in the folder “%1”%2.</translation>
    </message>
    <message>
        <source>Le nom de fichier « %1 » est trop long.</source>
        <translation>The file name “%1” is too long.</translation>
    </message>
    <message>
        <source>Le disque est peut-être plein.</source>
        <translation>The disk may be full.</translation>
    </message>
</context>
<context>
    <name>HelpMenu</name>
    <message>
        <source>Ai&amp;de</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Guide de la leçon</source>
        <translation>Lesson guide</translation>
    </message>
    <message>
        <source>Raccourcis clavier</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>Langue</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>À propos de KESTRAVO</source>
        <translation>About KESTRAVO</translation>
    </message>
    <message>
        <source>Leçons animées de relativité restreinte : vitesse relative, longueur d&apos;un corps en mouvement, dilatation du temps et simultanéité.</source>
        <translation>Animated lessons in special relativity: relative speed, the length of a moving body, time dilation and simultaneity.</translation>
    </message>
    <message>
        <source>Logiciel libre, distribué sous la licence publique générale GNU, version 3 ou ultérieure (GPL-3.0-or-later), sans aucune garantie.</source>
        <translation>Free software, distributed under the GNU General Public License, version 3 or later (GPL-3.0-or-later), with no warranty of any kind.</translation>
    </message>
    <message>
        <source>Crédits : les auteurs de KESTRAVO. Polices Liberation Sans et URW P052. Construit avec Qt %1.</source>
        <translation>Credits: the KESTRAVO authors. Fonts Liberation Sans and URW P052. Built with Qt %1.</translation>
    </message>
    <message>
        <source>Manuel</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Le manuel : clavier et accessibilité</source>
        <translation>The manual: keyboard and accessibility</translation>
    </message>
    <message>
        <source>Le manuel : toutes les tâches, pas à pas</source>
        <translation>The manual: every task, step by step</translation>
    </message>
</context>
<context>
    <name>Introduction</name>
    <message>
        <source>Relativité restreinte</source>
        <translation>Special relativity</translation>
    </message>
    <message>
        <source>Premier postulat:</source>
        <translation>First postulate:</translation>
    </message>
    <message>
        <source>Toutes les lois de la physique sont les mêmes dans tous les référentiels d&apos;inertie.</source>
        <translation>The laws of physics are the same in every inertial frame of reference.</translation>
    </message>
    <message>
        <source>Chacun est au repos dans sont propre référentiel. Une personne qui se trouve dans un vaisseau spatial ultrarapide ne peut pas dire si elle est en mouvement ou pas. Les objets de l&apos;extérieur vont défiler devant elle tandis qu&apos;à l&apos;intérieur tout se passe normalement:  sa masse ne va pas augmenter, son coeur ne va pas battre  avec une cadence inhabituelle ...</source>
        <translation>Everyone is at rest in their own frame of reference. Someone aboard a very fast spaceship cannot tell whether they are moving or not. Objects outside stream past them, while inside everything goes on as usual: their mass does not increase and their heart does not beat at an unusual rate.</translation>
    </message>
    <message>
        <source>Deuxième postulat:</source>
        <translation>Second postulate:</translation>
    </message>
    <message>
        <source>La vitesse de la lumière dans le vide est la même dans tout référentiel d&apos;inertie. Elle ne s&apos;ajoute pas à la vitesse de la source.</source>
        <translation>The speed of light in a vacuum is the same in every inertial frame of reference. It does not add to the speed of its source.</translation>
    </message>
    <message>
        <source>Ainsi, l&apos;hypothèse de Newton que le temps est absolu est écartée. Par contre, la vitesse de la lumière dans le vide est absolue. Conséquence: la vitesse de la lumière c devient un facteur de conversion entre le temps et la distance. Une année-lumière est la distance parcourue par la lumière en une année et x / c est le temps que met la lumière pour parcourir la distance x. Le temps devient une grandeur géométrique et on parle de l&apos;espace-temps.</source>
        <translation>Newton&apos;s assumption that time is absolute must therefore be given up. The speed of light in a vacuum, on the other hand, is absolute. As a result, the speed of light c becomes a conversion factor between time and distance. A light-year is the distance light travels in one year, and x / c is the time light takes to travel the distance x. Time becomes a geometric quantity, and we speak of spacetime.</translation>
    </message>
</context>
<context>
    <name>IntroductionForm</name>
    <message>
        <source>Introduction</source>
        <translation>Introduction</translation>
    </message>
</context>
<context>
    <name>LabActivityDialog</name>
    <message>
        <source>t = %1, x = %2</source>
        <translation>t = %1, x = %2</translation>
    </message>
    <message>
        <source> ou </source>
        <translation> or </translation>
    </message>
    <message>
        <source>la droite de pente dt/dx = %1 passant par t = %2, x = %3</source>
        <translation>the line of slope dt/dx = %1 through t = %2, x = %3</translation>
    </message>
    <message>
        <source>Étape %1 sur %2</source>
        <translation>Step %1 of %2</translation>
    </message>
    <message>
        <source>Rang de « %1 »</source>
        <translation>Rank of “%1”</translation>
    </message>
    <message>
        <source>Écrivez un nombre, par exemple %1.</source>
        <translation>Write a number, for example %1.</translation>
    </message>
    <message>
        <source>Choisissez une réponse.</source>
        <translation>Choose an answer.</translation>
    </message>
    <message>
        <source>Écrivez t et x, ou cliquez dans le diagramme.</source>
        <translation>Write t and x, or click in the diagram.</translation>
    </message>
    <message>
        <source>Dites d&apos;abord si vous êtes sûr(e) de votre réponse, de 1 à 5.</source>
        <translation>First say how sure you are of your answer, from 1 to 5.</translation>
    </message>
    <message>
        <source>Juste !</source>
        <translation>Right!</translation>
    </message>
    <message>
        <source>Pas tout à fait.</source>
        <translation>Not quite.</translation>
    </message>
    <message>
        <source>Votre réponse : %1</source>
        <translation>Your answer: %1</translation>
    </message>
    <message>
        <source>La bonne réponse : %1</source>
        <translation>The right answer: %1</translation>
    </message>
    <message>
        <source>Vous pouvez réessayer.</source>
        <translation>You may try again.</translation>
    </message>
    <message>
        <source>Nouvel essai. %1</source>
        <translation>New try. %1</translation>
    </message>
    <message>
        <source>Point choisi : t = %1, x = %2</source>
        <translation>Point chosen: t = %1, x = %2</translation>
    </message>
    <message>
        <source>oui</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>non</source>
        <translation>no</translation>
    </message>
    <message>
        <source>%1 réponses justes sur %2 étapes.</source>
        <translation>%1 right answers out of %2 steps.</translation>
    </message>
    <message>
        <source>Écrivez d&apos;abord votre nom.</source>
        <translation>First write your name.</translation>
    </message>
    <message>
        <source>Enregistrer mes réponses</source>
        <translation>Save my answers</translation>
    </message>
    <message>
        <source>Réponses (*%1)</source>
        <translation>Answers (*%1)</translation>
    </message>
    <message>
        <source>Réponses enregistrées dans %1.</source>
        <translation>Answers saved in %1.</translation>
    </message>
    <message>
        <source>Activité — %1</source>
        <translation>Activity — %1</translation>
    </message>
    <message>
        <source>&amp;Votre réponse :</source>
        <translation>&amp;Your answer:</translation>
    </message>
    <message>
        <source>Votre réponse</source>
        <translation>Your answer</translation>
    </message>
    <message>
        <source>Donnez à chaque événement son rang : 1 pour le premier ; un même rang pour des événements simultanés.</source>
        <translation>Give each event its rank: 1 for the first; the same rank for simultaneous events.</translation>
    </message>
    <message>
        <source>Cliquez dans le diagramme, ou écrivez les coordonnées du point.</source>
        <translation>Click in the diagram, or write the point&apos;s coordinates.</translation>
    </message>
    <message>
        <source>&amp;t :</source>
        <translation>&amp;t:</translation>
    </message>
    <message>
        <source>&amp;x :</source>
        <translation>&amp;x:</translation>
    </message>
    <message>
        <source>Temps t du point</source>
        <translation>Time t of the point</translation>
    </message>
    <message>
        <source>Position x du point</source>
        <translation>Position x of the point</translation>
    </message>
    <message>
        <source>Êt&amp;es-vous sûr(e) ?</source>
        <translation>How &amp;sure are you?</translation>
    </message>
    <message>
        <source>Êtes-vous sûr(e) ?</source>
        <translation>How sure are you?</translation>
    </message>
    <message>
        <source>1 — je devine</source>
        <translation>1 — a guess</translation>
    </message>
    <message>
        <source>2 — peu sûr(e)</source>
        <translation>2 — not very sure</translation>
    </message>
    <message>
        <source>3 — assez sûr(e)</source>
        <translation>3 — fairly sure</translation>
    </message>
    <message>
        <source>4 — sûr(e)</source>
        <translation>4 — sure</translation>
    </message>
    <message>
        <source>5 — tout à fait sûr(e)</source>
        <translation>5 — quite sure</translation>
    </message>
    <message>
        <source>Choisissez de 1 à 5</source>
        <translation>Choose from 1 to 5</translation>
    </message>
    <message>
        <source>&amp;Valider</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>&amp;Réessayer</source>
        <translation>Try a&amp;gain</translation>
    </message>
    <message>
        <source>Voir le &amp;bilan</source>
        <translation>See the &amp;summary</translation>
    </message>
    <message>
        <source>Étape &amp;suivante</source>
        <translation>&amp;Next step</translation>
    </message>
    <message>
        <source>Le verdict</source>
        <translation>The verdict</translation>
    </message>
    <message>
        <source>Étape</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Juste</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Confiance</source>
        <translation>Confidence</translation>
    </message>
    <message>
        <source>Essais</source>
        <translation>Tries</translation>
    </message>
    <message>
        <source>Vos réponses</source>
        <translation>Your answers</translation>
    </message>
    <message>
        <source>Votre &amp;nom :</source>
        <translation>Your &amp;name:</translation>
    </message>
    <message>
        <source>Votre nom</source>
        <translation>Your name</translation>
    </message>
    <message>
        <source>&amp;Enregistrer mes réponses…</source>
        <translation>&amp;Save my answers…</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Les lectures sont cachées jusqu&apos;à votre réponse.</source>
        <translation>The readings are hidden until you answer.</translation>
    </message>
</context>
<context>
    <name>LabClassSummaryDialog</name>
    <message>
        <source>Bilan de la classe : le dossier des réponses</source>
        <translation>Class summary: the answers&apos; folder</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>Choisissez le dossier où sont les fichiers de réponses des élèves.</source>
        <translation>Choose the folder that holds the students&apos; answer files.</translation>
    </message>
    <message>
        <source>%1 : aucun fichier de réponses à résumer.</source>
        <translation>%1: no answer file to summarise.</translation>
    </message>
    <message>
        <source>« %1 » — élèves : %2</source>
        <translation>“%1” — students: %2</translation>
    </message>
    <message>
        <source>%1 à %2 : %3</source>
        <translation>%1 to %2: %3</translation>
    </message>
    <message>
        <source>%1 : %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 % (%2 sur %3)</source>
        <translation>%1 % (%2 of %3)</translation>
    </message>
    <message>
        <source>Fichiers de plus, non lus : %1</source>
        <translation>More files, not read: %1</translation>
    </message>
    <message>
        <source>Enregistrer le bilan en CSV</source>
        <translation>Save the summary as CSV</translation>
    </message>
    <message>
        <source>bilan.csv</source>
        <translation>summary.csv</translation>
    </message>
    <message>
        <source>CSV (*.csv)</source>
        <translation>CSV (*.csv)</translation>
    </message>
    <message>
        <source>Bilan enregistré dans %1.</source>
        <translation>Summary saved in %1.</translation>
    </message>
    <message>
        <source>Bilan de la classe</source>
        <translation>Class summary</translation>
    </message>
    <message>
        <source>Étape</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Réponses</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Justes</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Réponses données</source>
        <translation>Answers given</translation>
    </message>
    <message>
        <source>Confiance des justes</source>
        <translation>Confidence when right</translation>
    </message>
    <message>
        <source>Confiance des fausses</source>
        <translation>Confidence when wrong</translation>
    </message>
    <message>
        <source>Erreurs fréquentes</source>
        <translation>Common mistakes</translation>
    </message>
    <message>
        <source>Le bilan, étape par étape</source>
        <translation>The summary, step by step</translation>
    </message>
    <message>
        <source>Fichiers &amp;laissés de côté :</source>
        <translation>Files &amp;left out:</translation>
    </message>
    <message>
        <source>Fichiers laissés de côté</source>
        <translation>Files left out</translation>
    </message>
    <message>
        <source>&amp;Choisir un dossier…</source>
        <translation>&amp;Choose a folder…</translation>
    </message>
    <message>
        <source>&amp;Enregistrer en CSV…</source>
        <translation>&amp;Save as CSV…</translation>
    </message>
    <message>
        <source>&amp;Fermer</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>LabDiagramView</name>
    <message>
        <source>t″ (%1)</source>
        <translation>t″ (%1)</translation>
    </message>
    <message>
        <source>x″ (%1)</source>
        <translation>x″ (%1)</translation>
    </message>
    <message>
        <source>lumière : %1 lignes sur %2</source>
        <translation>light: %1 lines of %2</translation>
    </message>
    <message>
        <source>Diagramme d&apos;espace-temps du laboratoire</source>
        <translation>Laboratory spacetime diagram</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>now</translation>
    </message>
    <message>
        <source>%1 événements : noms masqués</source>
        <translation>%1 events: names hidden</translation>
    </message>
</context>
<context>
    <name>LabEditor</name>
    <message>
        <source>ajouter « %1 »</source>
        <translation>add “%1”</translation>
    </message>
    <message>
        <source>retirer « %1 »</source>
        <translation>remove “%1”</translation>
    </message>
    <message>
        <source>modifier « %1 »</source>
        <translation>change “%1”</translation>
    </message>
    <message>
        <source>modifier le titre ou le commentaire</source>
        <translation>edit the title or the commentary</translation>
    </message>
    <message>
        <source>modifier les réflexions permises</source>
        <translation>edit the reflections allowed</translation>
    </message>
    <message>
        <source>ajouter le référentiel « %1 »</source>
        <translation>add the frame “%1”</translation>
    </message>
    <message>
        <source>retirer le référentiel « %1 »</source>
        <translation>remove the frame “%1”</translation>
    </message>
    <message>
        <source>modifier le référentiel « %1 »</source>
        <translation>edit the frame “%1”</translation>
    </message>
    <message>
        <source>modifier la grandeur « %1 »</source>
        <translation>change the quantity &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>LabEventPlacer</name>
    <message>
        <source>Un clic place un événement ; un événement se déplace en le faisant glisser. Il se pose sur une grille de 0,5 (0,1 avec Maj, librement avec Alt).</source>
        <translation>A click places an event; drag an event to move it. It lands on a grid of 0.5 (0.1 with Shift, anywhere with Alt).</translation>
    </message>
</context>
<context>
    <name>LabEventsModel</name>
    <message>
        <source>vu par %1 à</source>
        <translation>seen by %1 at</translation>
    </message>
    <message>
        <source>Événement</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>t (%1)</source>
        <translation>t (%1)</translation>
    </message>
    <message>
        <source>x (%1)</source>
        <translation>x (%1)</translation>
    </message>
    <message>
        <source>τ (%1)</source>
        <translation>τ (%1)</translation>
    </message>
    <message>
        <source>%1 : t = %2, x = %3</source>
        <translation>%1: t = %2, x = %3</translation>
    </message>
</context>
<context>
    <name>LabObjectsModel</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>LabObjectsPanel</name>
    <message>
        <source>&lt;b&gt;Objets&lt;/b&gt;</source>
        <translation>&lt;b&gt;Objects&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Objets du scénario</source>
        <translation>Objects of the scenario</translation>
    </message>
    <message>
        <source>Propriétés de l&apos;objet</source>
        <translation>Properties of the object</translation>
    </message>
    <message>
        <source>Ajouter</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Ajouter un objet</source>
        <translation>Add an object</translation>
    </message>
    <message>
        <source>Retirer</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Retirer l&apos;objet choisi (Suppr)</source>
        <translation>Remove the chosen object (Del)</translation>
    </message>
    <message>
        <source>Annuler : %1</source>
        <translation>Undo: %1</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Rétablir : %1</source>
        <translation>Redo: %1</translation>
    </message>
    <message>
        <source>Rétablir</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>%1 (Ctrl+Z)</source>
        <translation>%1 (Ctrl+Z)</translation>
    </message>
    <message>
        <source>%1 (Ctrl+Maj+Z)</source>
        <translation>%1 (Ctrl+Shift+Z)</translation>
    </message>
    <message>
        <source>Rien à annuler</source>
        <translation>Nothing to undo</translation>
    </message>
    <message>
        <source>Rien à rétablir</source>
        <translation>Nothing to redo</translation>
    </message>
</context>
<context>
    <name>LabPropertiesModel</name>
    <message>
        <source>Propriété</source>
        <translation>Property</translation>
    </message>
    <message>
        <source>Valeur</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>%1 : « %2 » n&apos;est pas un nombre</source>
        <translation>%1: “%2” is not a number</translation>
    </message>
    <message>
        <source>%1 : « %2 » n&apos;est pas un nombre entier</source>
        <translation>%1: “%2” is not a whole number</translation>
    </message>
</context>
<context>
    <name>LabScenarioPanel</name>
    <message>
        <source>Titre, commentaire et référentiels du scénario</source>
        <translation>Title, commentary and frames of the scenario</translation>
    </message>
    <message>
        <source>Ajouter un référentiel</source>
        <translation>Add a frame</translation>
    </message>
    <message>
        <source>Retirer le référentiel</source>
        <translation>Remove the frame</translation>
    </message>
    <message>
        <source>Retirer le référentiel de la ligne choisie, si aucun objet n&apos;y est au repos</source>
        <translation>Remove the frame of the chosen row, if no object is at rest in it</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>de %1 à %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>%1 : curseur, de %2 à %3</source>
        <translation>%1: slider, from %2 to %3</translation>
    </message>
    <message>
        <source>%1 : valeur</source>
        <translation>%1: value</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre</source>
        <translation>&quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>Le référentiel de référence ne se retire pas.</source>
        <translation>The reference frame cannot be removed.</translation>
    </message>
    <message>
        <source>Aucun référentiel n&apos;est choisi dans le tableau.</source>
        <translation>No frame is chosen in the table.</translation>
    </message>
</context>
<context>
    <name>LabSceneView</name>
    <message>
        <source>Scène du laboratoire</source>
        <translation>Laboratory scene</translation>
    </message>
    <message>
        <source>t′ = %1 %2</source>
        <translation>t′ = %1 %2</translation>
    </message>
    <message>
        <source>étoile</source>
        <translation>star</translation>
    </message>
    <message>
        <source>étoile %1</source>
        <translation>star %1</translation>
    </message>
</context>
<context>
    <name>LabWorksheet</name>
    <message>
        <source>%1 en même temps</source>
        <translation>%1 at the same time</translation>
    </message>
    <message>
        <source> et </source>
        <translation> and </translation>
    </message>
    <message>
        <source>, puis </source>
        <translation>, then </translation>
    </message>
    <message>
        <source>t = %1, x = %2</source>
        <translation>t = %1, x = %2</translation>
    </message>
    <message>
        <source>pente dt/dx = %1 par %2</source>
        <translation>slope dt/dx = %1 through %2</translation>
    </message>
    <message>
        <source>Temps en années, positions en années-lumière.</source>
        <translation>Times in years, positions in light-years.</translation>
    </message>
    <message>
        <source>Temps en secondes (s), positions en secondes-lumière (c·s).</source>
        <translation>Times in seconds (s), positions in light-seconds (c·s).</translation>
    </message>
    <message>
        <source>Laboratoire : %1</source>
        <translation>Laboratory: %1</translation>
    </message>
    <message>
        <source>Événement %1 : %2</source>
        <translation>Event %1: %2</translation>
    </message>
    <message>
        <source>Dans le référentiel «&#xa0;%1&#xa0;», à quel instant a lieu «&#xa0;%2&#xa0;»&#xa0;?</source>
        <translation>In the frame &quot;%1&quot;, when does &quot;%2&quot; happen?</translation>
    </message>
    <message>
        <source>t = %1</source>
        <translation>t = %1</translation>
    </message>
</context>
<context>
    <name>LaboratoryActivity</name>
    <message>
        <source>Bilan de la classe</source>
        <translation>Class summary</translation>
    </message>
    <message>
        <source>Élèves : %1</source>
        <translation>Students: %1</translation>
    </message>
    <message>
        <source>Fichiers laissés de côté :</source>
        <translation>Files left out:</translation>
    </message>
    <message>
        <source>nombre</source>
        <translation>number</translation>
    </message>
    <message>
        <source>ordre</source>
        <translation>order</translation>
    </message>
    <message>
        <source>choix</source>
        <translation>choice</translation>
    </message>
    <message>
        <source>place</source>
        <translation>place</translation>
    </message>
    <message>
        <source>simultanéité</source>
        <translation>simultaneity</translation>
    </message>
    <message>
        <source>t = %1, x = %2</source>
        <translation>t = %1, x = %2</translation>
    </message>
    <message>
        <source>? (%1)</source>
        <translation>? (%1)</translation>
    </message>
    <message>
        <source>pente dt/dx = %1 par %2</source>
        <translation>slope dt/dx = %1 through %2</translation>
    </message>
    <message>
        <source>le scénario « %1 » n&apos;a pas d&apos;activité</source>
        <translation>the scenario “%1” has no activity</translation>
    </message>
    <message>
        <source>étape	question	sorte	réponse juste	tolérance</source>
        <translation>step	question	kind	right answer	tolerance</translation>
    </message>
    <message>
        <source>%1 laissé de côté : %2</source>
        <translation>%1 left out: %2</translation>
    </message>
    <message>
        <source>%1 fichiers de réponses de plus que les %2 lus, laissés de côté</source>
        <translation>%1 results files more than the %2 read, left out</translation>
    </message>
    <message>
        <source>%1 : aucun fichier de réponses (%2) à résumer</source>
        <translation>%1: no results file (%2) to summarise</translation>
    </message>
</context>
<context>
    <name>LaboratoryEvents</name>
    <message>
        <source>grandeur	valeur	unité	min	max	nom</source>
        <translation>quantity	value	unit	min	max	name</translation>
    </message>
</context>
<context>
    <name>LaboratoryMenu</name>
    <message>
        <source>Le train d&apos;Einstein</source>
        <translation>Einstein&apos;s train</translation>
    </message>
    <message>
        <source>Les jumeaux</source>
        <translation>The twins</translation>
    </message>
    <message>
        <source>La perche et la grange</source>
        <translation>The pole and the barn</translation>
    </message>
    <message>
        <source>L&apos;effet Doppler</source>
        <translation>The Doppler effect</translation>
    </message>
    <message>
        <source>La dilatation du temps</source>
        <translation>Time dilation</translation>
    </message>
    <message>
        <source>&amp;Laboratoire</source>
        <translation>&amp;Laboratory</translation>
    </message>
    <message>
        <source>Nouveau laboratoire</source>
        <translation>New laboratory</translation>
    </message>
    <message>
        <source>Ouvrir un scénario…</source>
        <translation>Open a scenario…</translation>
    </message>
    <message>
        <source>Enregistrer le scénario</source>
        <translation>Save the scenario</translation>
    </message>
    <message>
        <source>Enregistrer le scénario sous…</source>
        <translation>Save the scenario as…</translation>
    </message>
    <message>
        <source>Ouvrir cette &amp;leçon dans le laboratoire</source>
        <translation>Open this &amp;lesson in the laboratory</translation>
    </message>
    <message>
        <source>Aucune leçon ne se déroule.</source>
        <translation>No lesson is playing.</translation>
    </message>
    <message>
        <source>Cette leçon se déroule à 100 m/s : rien de relativiste à y voir dans le laboratoire.</source>
        <translation>This lesson runs at 100 m/s: nothing relativistic to see in the laboratory.</translation>
    </message>
    <message>
        <source>Les horloges et les événements de la leçon, dans le laboratoire.</source>
        <translation>The lesson&apos;s clocks and events, in the laboratory.</translation>
    </message>
    <message>
        <source>L&apos;horloge de lumière</source>
        <translation>The light clock</translation>
    </message>
    <message>
        <source>Aucun scénario n&apos;est ouvert dans le laboratoire.</source>
        <translation>No scenario is open in the laboratory.</translation>
    </message>
    <message>
        <source>&amp;Activité…</source>
        <translation>&amp;Activity…</translation>
    </message>
    <message>
        <source>&amp;Bilan de la classe…</source>
        <translation>Class su&amp;mmary…</translation>
    </message>
    <message>
        <source>Le scénario du laboratoire n&apos;a pas d&apos;activité.</source>
        <translation>The laboratory&apos;s scenario has no activity.</translation>
    </message>
</context>
<context>
    <name>LaboratoryWindow</name>
    <message>
        <source>Ce que voit :</source>
        <translation>What is seen by:</translation>
    </message>
    <message>
        <source>personne</source>
        <translation>nobody</translation>
    </message>
    <message>
        <source>La lumière de chaque événement jusqu&apos;à une horloge, et l&apos;instant où elle le voit, dans son référentiel</source>
        <translation>The light from each event to a clock, and the instant it sees it, in its own frame</translation>
    </message>
    <message>
        <source>%1 (porte fermée) en x′ = %2</source>
        <translation>%1 (door shut) at x′ = %2</translation>
    </message>
    <message>
        <source>%1 (porte ouverte) en x′ = %2</source>
        <translation>%1 (door open) at x′ = %2</translation>
    </message>
    <message>
        <source>%1 en x′ = %2</source>
        <translation>%1 at x′ = %2</translation>
    </message>
    <message>
        <source>Décimales :</source>
        <translation>Decimals:</translation>
    </message>
    <message>
        <source>Décimales affichées</source>
        <translation>Decimals shown</translation>
    </message>
    <message>
        <source>Décimales des lectures, du tableau et du temps ; la copie du tableau en garde six</source>
        <translation>Decimals of the readings, the table and the time; the table&apos;s copy keeps six</translation>
    </message>
    <message>
        <source>Autres axes :</source>
        <translation>Other axes:</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Les axes t″ et x″ d&apos;un autre référentiel, gradués dans ses unités</source>
        <translation>The t″ and x″ axes of another frame, graduated in its own units</translation>
    </message>
    <message>
        <source>Quitter la présentation</source>
        <translation>Leave the presentation</translation>
    </message>
    <message>
        <source>Retour à la fenêtre entière (F5 ou Échap)</source>
        <translation>Back to the whole window (F5 or Esc)</translation>
    </message>
    <message>
        <source>Grand affichage</source>
        <translation>Large display</translation>
    </message>
    <message>
        <source>Textes, lectures, points et traits à la taille d&apos;une classe (Ctrl+plus, Ctrl+moins, Ctrl+0)</source>
        <translation>Texts, readings, dots and lines at a classroom&apos;s size (Ctrl+plus, Ctrl+minus, Ctrl+0)</translation>
    </message>
    <message>
        <source>Présenter</source>
        <translation>Present</translation>
    </message>
    <message>
        <source>La scène et le diagramme seuls, en plein écran (F5 ; Échap pour sortir)</source>
        <translation>The scene and the diagram alone, full screen (F5; Esc to leave)</translation>
    </message>
    <message>
        <source>Mode présentation</source>
        <translation>Presentation mode</translation>
    </message>
    <message>
        <source>Ouvrir un scénario</source>
        <translation>Open a scenario</translation>
    </message>
    <message>
        <source>β = %1   γ = %2</source>
        <translation>β = %1   γ = %2</translation>
    </message>
    <message>
        <source>t′ = %1 %2</source>
        <translation>t′ = %1 %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Enregistrer le scénario</source>
        <translation>Save the scenario</translation>
    </message>
    <message>
        <source>Scénarios (*.kestravo)</source>
        <translation>Scenarios (*.kestravo)</translation>
    </message>
    <message>
        <source>Laboratoire — %1</source>
        <translation>Laboratory — %1</translation>
    </message>
    <message>
        <source>Observateur :</source>
        <translation>Observer:</translation>
    </message>
    <message>
        <source>Einstein</source>
        <translation>Einstein</translation>
    </message>
    <message>
        <source>Galilée</source>
        <translation>Galileo</translation>
    </message>
    <message>
        <source>Recommencer</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Reculer (flèche gauche)</source>
        <translation>Step back (left arrow)</translation>
    </message>
    <message>
        <source>Reculer</source>
        <translation>Step back</translation>
    </message>
    <message>
        <source>Avancer (flèche droite)</source>
        <translation>Step forward (right arrow)</translation>
    </message>
    <message>
        <source>Avancer</source>
        <translation>Step forward</translation>
    </message>
    <message>
        <source>Aller à la fin (Fin)</source>
        <translation>Go to the end (End)</translation>
    </message>
    <message>
        <source>Aller à la fin</source>
        <translation>Go to the end</translation>
    </message>
    <message>
        <source>Vitesse de l&apos;observateur</source>
        <translation>Observer&apos;s velocity</translation>
    </message>
    <message>
        <source>β de l&apos;observateur, à saisir</source>
        <translation>Observer&apos;s β, to type</translation>
    </message>
    <message>
        <source>β de l&apos;observateur, entre %1 et %2 : Entrée l&apos;applique</source>
        <translation>Observer&apos;s β, between %1 and %2: Enter applies it</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre : β s&apos;écrit comme %2.</source>
        <translation>“%1” is not a number: β is written like %2.</translation>
    </message>
    <message>
        <source>β doit rester entre %1 et %2.</source>
        <translation>β must stay between %1 and %2.</translation>
    </message>
    <message>
        <source>Tapez une valeur de β, par exemple %1.</source>
        <translation>Type a value of β, for example %1.</translation>
    </message>
    <message>
        <source>Temps de l&apos;observateur</source>
        <translation>Observer&apos;s time</translation>
    </message>
    <message>
        <source>&lt;b&gt;Événements&lt;/b&gt;</source>
        <translation>&lt;b&gt;Events&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Événements</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>Copier le tableau</source>
        <translation>Copy the table</translation>
    </message>
    <message>
        <source>Commentaire du scénario</source>
        <translation>Scenario commentary</translation>
    </message>
    <message>
        <source>β libre</source>
        <translation>free β</translation>
    </message>
    <message>
        <source>Recommencer (Origine)</source>
        <translation>Restart (Home)</translation>
    </message>
    <message>
        <source>Modifier le scénario</source>
        <translation>Change the scenario</translation>
    </message>
    <message>
        <source>Fiche d&apos;exercices…</source>
        <translation>Worksheet…</translation>
    </message>
    <message>
        <source>Une fiche à imprimer ou en PDF : un moment par événement (Ctrl+P)</source>
        <translation>A worksheet to print or save as PDF: one moment per event (Ctrl+P)</translation>
    </message>
    <message>
        <source>Objets</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>Scénario</source>
        <translation>Scenario</translation>
    </message>
    <message>
        <source>Laboratoire</source>
        <translation>Laboratory</translation>
    </message>
    <message>
        <source>Le scénario « %1 » a été modifié.</source>
        <translation>The scenario “%1” has been changed.</translation>
    </message>
    <message>
        <source>Enregistrer les modifications ? Sinon, elles seront perdues.</source>
        <translation>Save the changes? Otherwise they will be lost.</translation>
    </message>
    <message>
        <source>Enregistrer…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>les événements cochés :</source>
        <translation>the events ticked:</translation>
    </message>
    <message>
        <source>Annulé : %1</source>
        <translation>Undone: %1</translation>
    </message>
    <message>
        <source>Rétabli : %1</source>
        <translation>Redone: %1</translation>
    </message>
    <message>
        <source>Observateur : %1, β = %2, γ = %3</source>
        <translation>Observer: %1, β = %2, γ = %3</translation>
    </message>
    <message>
        <source>Pause, t = %1</source>
        <translation>Paused, t = %1</translation>
    </message>
    <message>
        <source>%1 lit %2 en x′ = %3</source>
        <translation>%1 reads %2 at x′ = %3</translation>
    </message>
    <message>
        <source>Pour l&apos;observateur %1, %2.</source>
        <translation>For the observer %1, %2.</translation>
    </message>
    <message>
        <source>Horloges : %1.</source>
        <translation>Clocks: %1.</translation>
    </message>
    <message>
        <source>Événements arrivés : %1 sur %2%3.</source>
        <translation>Events so far: %1 of %2%3.</translation>
    </message>
    <message>
        <source>Scène du laboratoire</source>
        <translation>Laboratory scene</translation>
    </message>
    <message>
        <source>Diagramme d&apos;espace-temps du laboratoire</source>
        <translation>Laboratory spacetime diagram</translation>
    </message>
    <message>
        <source>β = %1 ; γ = %2</source>
        <translation>β = %1; γ = %2</translation>
    </message>
    <message>
        <source>Séparateur entre la scène et le diagramme</source>
        <translation>Divider between the scene and the diagram</translation>
    </message>
    <message>
        <source>Séparateur entre les vues et les panneaux</source>
        <translation>Divider between the views and the panels</translation>
    </message>
    <message>
        <source>Séparateur entre le tableau et le commentaire</source>
        <translation>Divider between the table and the commentary</translation>
    </message>
    <message>
        <source>Séparateur entre le commentaire et l&apos;édition</source>
        <translation>Divider between the commentary and the editing</translation>
    </message>
    <message>
        <source>β libre : t′ = %1, x′ = %2</source>
        <translation>free β: t′ = %1, x′ = %2</translation>
    </message>
    <message>
        <source>Événement choisi : %1.</source>
        <translation>Event chosen: %1.</translation>
    </message>
    <message>
        <source>Activité…</source>
        <translation>Activity…</translation>
    </message>
    <message>
        <source>Prédire, puis voir : les questions de l&apos;activité du scénario, une à une</source>
        <translation>Predict, then see: the questions of the scenario&apos;s activity, one by one</translation>
    </message>
    <message>
        <source>Repères : %1.</source>
        <translation>Landmarks: %1.</translation>
    </message>
</context>
<context>
    <name>LessonGuide</name>
    <message>
        <source>Guide de la leçon</source>
        <translation>Lesson guide</translation>
    </message>
    <message>
        <source>Choisissez une leçon dans le menu « Sujets ». L&apos;animation se joue sur l&apos;image ; les horloges affichent leurs temps dans la bande sous l&apos;image, et le cadre blanc explique ce qui se passe. Les boutons qui apparaissent en bas de la fenêtre continuent la leçon. Le menu « Introduction » présente les deux postulats de la relativité restreinte.</source>
        <translation>Choose a lesson from the “Topics” menu. The animation plays in the picture; the clocks show their times in the strip below it, and the white box explains what is happening. The buttons that appear at the bottom of the window carry the lesson on. The “Introduction” menu states the two postulates of special relativity.</translation>
    </message>
    <message>
        <source>Mesure de la vitesse relative</source>
        <translation>Measuring the relative speed</translation>
    </message>
    <message>
        <source>Un train de cinq voitures passe devant deux horloges synchronisées A et B, distantes de 1 km. Chacune s&apos;arrête quand l&apos;avant du train passe devant elle : 10 s et 20 s, soit une vitesse de 100 m/s. Le bouton « Référentiel Train » refait la mesure depuis l&apos;intérieur d&apos;une voiture : un pylône défile devant la fenêtre et passe entre deux horloges du train distantes de 100 m en 1 s.</source>
        <translation>A five-car train passes two synchronised clocks A and B, 1&#xa0;km apart. Each clock stops when the front of the train passes it: 10&#xa0;s and 20&#xa0;s, hence a speed of 100&#xa0;m/s. The “Train frame of reference” button repeats the measurement from inside a car: a post goes past the window and travels between two of the train&apos;s clocks, 100&#xa0;m apart, in 1&#xa0;s.</translation>
    </message>
    <message>
        <source>Mesure d&apos;une longueur en mouvement</source>
        <translation>Measuring a moving length</translation>
    </message>
    <message>
        <source>Une seule horloge, au milieu, tourne pendant que le train passe devant elle et indique 2,0 s. À 100 m/s, le train mesure donc 200 m.</source>
        <translation>A single clock in the middle runs while the train goes past it and reads 2.0&#xa0;s. At 100&#xa0;m/s the train is therefore 200&#xa0;m long.</translation>
    </message>
    <message>
        <source>Relativité</source>
        <translation>Time dilation</translation>
    </message>
    <message>
        <source>Les horloges A et B le long des rails et l&apos;horloge à l&apos;avant du train mesurent le temps entre deux événements : l&apos;avant du train en face de A, puis en face de B. A et B indiquent 5 s, l&apos;horloge du train 3 s : c&apos;est la dilatation du temps. « Interprétation » explique ce résultat, « Question » demande ce qu&apos;indique l&apos;horloge A dans le référentiel du train, et « Réf. Train » montre les mêmes événements vus du train par deux voyageurs, Bill et Bob.</source>
        <translation>Clocks A and B beside the rails and the clock at the front of the train measure the time between two events: the front of the train level with A, then level with B. A and B read 5&#xa0;s, the train&apos;s clock 3&#xa0;s: this is time dilation. “Interpretation” explains the result, “Question” asks what clock A reads in the frame of the train, and “Train frame” shows the same events seen from the train by two passengers, Bill and Bob.</translation>
    </message>
    <message>
        <source>Encore Simultanéité</source>
        <translation>Simultaneity</translation>
    </message>
    <message>
        <source>Trois fusées se suivent ; celle du milieu envoie un signal lumineux vers l&apos;avant et un vers l&apos;arrière. Cas non relativiste : les vitesses s&apos;ajoutent et les deux signaux arrivent en même temps. Cas relativiste, réf. astronautes : les fusées sont au repos et les signaux arrivent en même temps. Cas relativiste, réf. labo : la lumière garde sa vitesse, le signal vers l&apos;arrière arrive le premier ; les deux arrivées ne sont pas simultanées pour le laboratoire.</source>
        <translation>Three rockets fly in a line; the middle one sends a light signal forwards and another backwards. Non-relativistic case: the speeds add and the two signals arrive at the same time. Relativistic case, astronauts&apos; frame: the rockets are at rest and the signals arrive at the same time. Relativistic case, laboratory frame: light keeps its speed, so the backward signal arrives first; the two arrivals are not simultaneous for the laboratory.</translation>
    </message>
    <message>
        <source>Touches</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Une leçon peut être mise en pause, avancée image par image, ralentie ou accélérée depuis le menu « Animation » ; le menu « Affichage » agrandit la scène.</source>
        <translation>A lesson can be paused, stepped frame by frame, slowed down or speeded up from the “Animation” menu; the “View” menu enlarges the stage.</translation>
    </message>
</context>
<context>
    <name>LessonStatusBar</name>
    <message>
        <source>Position dans la leçon</source>
        <translation>Position in the lesson</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Vitesse %1</source>
        <translation>Speed %1</translation>
    </message>
    <message>
        <source>Choisissez un sujet dans le menu « Sujets »</source>
        <translation>Choose a topic from the “Topics” menu</translation>
    </message>
    <message>
        <source>%1 (terminée)</source>
        <translation>%1 (finished)</translation>
    </message>
    <message>
        <source>« %1 » reprendra ensuite</source>
        <translation>“%1” will resume afterwards</translation>
    </message>
    <message>
        <source>image %1 / %2</source>
        <translation>frame %1 / %2</translation>
    </message>
    <message>
        <source>Aucune leçon n&apos;a encore été jouée.</source>
        <translation>No lesson has been played yet.</translation>
    </message>
</context>
<context>
    <name>LessonWorksheet</name>
    <message>
        <source>Horloge</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Étape %1 : %2</source>
        <translation>Step %1: %2</translation>
    </message>
    <message>
        <source>La leçon %1 n&apos;existe pas.</source>
        <translation>There is no lesson %1.</translation>
    </message>
    <message>
        <source>Les arrêts de la leçon n&apos;ont pas pu être préparés%1.</source>
        <translation>The lesson&apos;s stops could not be prepared%1.</translation>
    </message>
    <message>
        <source>L&apos;image affichée</source>
        <translation>The picture shown</translation>
    </message>
</context>
<context>
    <name>MainForm</name>
    <message>
        <source>Référentiel Train</source>
        <translation>Train frame of reference</translation>
    </message>
    <message>
        <source>Interprétation</source>
        <translation>Interpretation</translation>
    </message>
    <message>
        <source>Réf. Train</source>
        <translation>Train frame</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
    <message>
        <source>QUIT</source>
        <translation>QUIT</translation>
    </message>
    <message>
        <source>Animation de la leçon</source>
        <translation>Lesson animation</translation>
    </message>
    <message>
        <source>Lectures des horloges</source>
        <translation>Clock readings</translation>
    </message>
    <message>
        <source>Bande sous l&apos;animation où s&apos;affichent les temps lus sur les horloges</source>
        <translation>Strip under the animation showing the times read on the clocks</translation>
    </message>
    <message>
        <source>Commentaire de la leçon</source>
        <translation>Lesson commentary</translation>
    </message>
    <message>
        <source>&amp;Introduction</source>
        <translation>&amp;Introduction</translation>
    </message>
    <message>
        <source>&amp;Sujets</source>
        <translation>&amp;Topics</translation>
    </message>
    <message>
        <source>Mesure de la vitesse relative</source>
        <translation>Measuring the relative speed</translation>
    </message>
    <message>
        <source>Mesure d&apos;une longueur en mouvement</source>
        <translation>Measuring a moving length</translation>
    </message>
    <message>
        <source>Relativité</source>
        <translation>Time dilation</translation>
    </message>
    <message>
        <source>Encore Simultanéité</source>
        <translation>Simultaneity</translation>
    </message>
    <message>
        <source>Cas non relativiste</source>
        <translation>Non-relativistic case</translation>
    </message>
    <message>
        <source>Cas relativiste, réf. astronautes</source>
        <translation>Relativistic case, astronauts&apos; frame</translation>
    </message>
    <message>
        <source>Cas relativiste, réf. labo</source>
        <translation>Relativistic case, laboratory frame</translation>
    </message>
    <message>
        <source>2,0 s</source>
        <translation>2.0 s</translation>
    </message>
    <message>
        <source>Longueur du train en mouvement: 100 m/s * 2,0 s = 200 m</source>
        <translation>Length of the moving train: 100 m/s × 2.0 s = 200 m</translation>
    </message>
    <message>
        <source>1 km</source>
        <translation>1 km</translation>
    </message>
    <message>
        <source>100 m</source>
        <translation>100 m</translation>
    </message>
    <message>
        <source>10 s</source>
        <translation>10 s</translation>
    </message>
    <message>
        <source>20 s</source>
        <translation>20 s</translation>
    </message>
    <message>
        <source>2 s</source>
        <translation>2 s</translation>
    </message>
    <message>
        <source>1 s</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>x/c = 4 s</source>
        <translation>x/c = 4 s</translation>
    </message>
    <message>
        <source>B 5 s</source>
        <translation>B 5 s</translation>
    </message>
    <message>
        <source>A 5 s</source>
        <translation>A 5 s</translation>
    </message>
    <message>
        <source>3 s</source>
        <translation>3 s</translation>
    </message>
    <message>
        <source>x/c = 2,4 s</source>
        <translation>x/c = 2.4 s</translation>
    </message>
    <message>
        <source>Bill</source>
        <translation>Bill</translation>
    </message>
    <message>
        <source>Bob</source>
        <translation>Bob</translation>
    </message>
    <message>
        <source>Bill 3 s</source>
        <translation>Bill 3 s</translation>
    </message>
    <message>
        <source>Bob 3 s</source>
        <translation>Bob 3 s</translation>
    </message>
    <message>
        <source>A 1,8 s</source>
        <translation>A 1.8 s</translation>
    </message>
    <message>
        <source>%1 : terminée. %2</source>
        <translation>%1: ended. %2</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>Pause. %1</source>
        <translation>Paused. %1</translation>
    </message>
    <message>
        <source>Lecture</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>%1, image %2 sur %3</source>
        <translation>%1, frame %2 of %3</translation>
    </message>
    <message>
        <source>Image %1 sur %2</source>
        <translation>Frame %1 of %2</translation>
    </message>
    <message>
        <source>Quitter KESTRAVO</source>
        <translation>Quit KESTRAVO</translation>
    </message>
    <message>
        <source>La leçon « %1 » est en cours. Quitter KESTRAVO ?</source>
        <translation>The lesson “%1” is running. Quit KESTRAVO?</translation>
    </message>
    <message>
        <source>Entrée : quitter. Échap : continuer la leçon.</source>
        <translation>Enter: quit. Escape: go on with the lesson.</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Continuer la leçon</source>
        <translation>Go on with the lesson</translation>
    </message>
</context>
<context>
    <name>ManualWindow</name>
    <message>
        <source>Manuel de KESTRAVO</source>
        <translation>KESTRAVO manual</translation>
    </message>
    <message>
        <source>Rechercher dans le manuel</source>
        <translation>Search the manual</translation>
    </message>
    <message>
        <source>Sommaire du manuel</source>
        <translation>Contents of the manual</translation>
    </message>
    <message>
        <source>Pages trouvées</source>
        <translation>Pages found</translation>
    </message>
    <message>
        <source>Page du manuel</source>
        <translation>Page of the manual</translation>
    </message>
    <message>
        <source>Le manuel est introuvable dans ce programme.</source>
        <translation>The manual cannot be found in this program.</translation>
    </message>
    <message>
        <source>Aucune page ne contient « %1 ».</source>
        <translation>No page holds “%1”.</translation>
    </message>
    <message>
        <source>Pages trouvées : %1</source>
        <translation>Pages found: %1</translation>
    </message>
    <message>
        <source>Séparateur entre le sommaire et la page</source>
        <translation>Divider between the contents and the page</translation>
    </message>
</context>
<context>
    <name>PresentationMode</name>
    <message>
        <source>Mode présentation</source>
        <translation>Presentation mode</translation>
    </message>
    <message>
        <source>Quitter le mode présentation</source>
        <translation>Leave presentation mode</translation>
    </message>
</context>
<context>
    <name>RememberedState</name>
    <message>
        <source>Les réglages ne peuvent pas être enregistrés dans « %1 » : %2 Ils seront perdus à la fin.</source>
        <translation>The settings cannot be saved in &apos;%1&apos;: %2 They will be lost at the end.</translation>
    </message>
</context>
<context>
    <name>Rockets</name>
    <message>
        <source>Cas non relativiste:<byte value="xd"/>Les vitessent s&apos;ajoutent algébriquement. Les signaux arrivent simultanément dans les deux vaisseaux.</source>
        <translation>Non-relativistic case:<byte value="xd"/>The speeds add algebraically. The signals reach both ships at the same time.</translation>
    </message>
    <message>
        <source>Cas relativiste: référentiel lié aux vaisseaux.<byte value="xd"/>Les astronautes sont au repos dans leur référentiel. Les signaux arrivent simultanément.</source>
        <translation>Relativistic case: frame of reference of the ships.<byte value="xd"/>The astronauts are at rest in their own frame. The signals arrive at the same time.</translation>
    </message>
    <message>
        <source>Cas relativiste: référentiel labo.<byte value="xd"/>La vitesse des signaux lumineux ne s&apos;ajoute pas à la vitesse du vaisseau central (deuxième postulat). Ainsi, le premier astronaute fuit le signal tandis que l&apos;autre se rapproche du signal. Conséquence: les deux événements ne sont pas simultanés dans le référentiel du labo.</source>
        <translation>Relativistic case: laboratory frame.<byte value="xd"/>The speed of the light signals does not add to the speed of the central ship (second postulate). So the astronaut in front is running away from the signal while the one behind is moving towards it. Consequence: the two events are not simultaneous in the laboratory frame.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>kestravo : le fichier de réglages « %1 » (%2 Mio) est bien plus grand que ceux que le programme écrit ; il est mis de côté sous « %3 » et les réglages par défaut sont utilisés.</source>
        <translation>kestravo: the settings file &apos;%1&apos; (%2 MiB) is far larger than any the program writes; it is set aside as &apos;%3&apos; and the default settings are used.</translation>
    </message>
    <message>
        <source>kestravo : le fichier de réglages « %1 » (%2 Mio) est bien plus grand que ceux que le programme écrit et ne peut pas être mis de côté ; il est ignoré et les réglages par défaut sont utilisés.</source>
        <translation>kestravo: the settings file &apos;%1&apos; (%2 MiB) is far larger than any the program writes and cannot be set aside; it is ignored and the default settings are used.</translation>
    </message>
    <message>
        <source>kestravo : les réglages « %1 » ne sont pas un fichier ordinaire (tube, périphérique…) ; ils sont mis de côté sous « %2 » et les réglages par défaut sont utilisés.</source>
        <translation>kestravo: the settings “%1” are not a regular file (a pipe, a device…); they are set aside as “%2” and the default settings are used.</translation>
    </message>
    <message>
        <source>kestravo : les réglages « %1 » ne sont pas un fichier ordinaire (tube, périphérique…) et ne peuvent pas être mis de côté ; ils sont ignorés et les réglages par défaut sont utilisés.</source>
        <translation>kestravo: the settings “%1” are not a regular file (a pipe, a device…) and cannot be set aside; they are ignored and the default settings are used.</translation>
    </message>
    <message>
        <source>kestravo : le fichier de réglages « %1 » contient des valeurs d&apos;un genre que le programme n&apos;écrit jamais (« @Variant ») ; il est mis de côté sous « %2 » et les réglages par défaut sont utilisés.</source>
        <translation>kestravo: the settings file “%1” holds values of a kind the program never writes (“@Variant”); it is set aside as “%2” and the default settings are used.</translation>
    </message>
    <message>
        <source>kestravo : le fichier de réglages « %1 » contient des valeurs d&apos;un genre que le programme n&apos;écrit jamais (« @Variant ») et ne peut pas être mis de côté ; il est ignoré et les réglages par défaut sont utilisés.</source>
        <translation>kestravo: the settings file “%1” holds values of a kind the program never writes (“@Variant”) and cannot be set aside; it is ignored and the default settings are used.</translation>
    </message>
</context>
<context>
    <name>ShortcutList</name>
    <message>
        <source> ou </source>
        <translation> or </translation>
    </message>
    <message>
        <source>Ouvrir la barre de menus, puis la parcourir avec les flèches</source>
        <translation>Open the menu bar, then move through it with the arrow keys</translation>
    </message>
    <message>
        <source>%1 + lettre soulignée</source>
        <translation>%1 + underlined letter</translation>
    </message>
    <message>
        <source>Ouvrir le menu de cette lettre</source>
        <translation>Open the menu of that letter</translation>
    </message>
    <message>
        <source>Passer au bouton suivant ou précédent</source>
        <translation>Move to the next or previous button</translation>
    </message>
    <message>
        <source>Appuyer sur le bouton qui a le focus</source>
        <translation>Press the button that has the focus</translation>
    </message>
    <message>
        <source>Passer au séparateur de panneaux suivant ou précédent, puis le déplacer avec les flèches</source>
        <translation>Go to the next or previous divider between panels, then move it with the arrow keys</translation>
    </message>
</context>
<context>
    <name>Spacetime</name>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>m</source>
        <translation>m</translation>
    </message>
    <message>
        <source>rails</source>
        <translation>rails</translation>
    </message>
    <message>
        <source>train</source>
        <translation>train</translation>
    </message>
    <message>
        <source>c·s</source>
        <translation>c·s</translation>
    </message>
    <message>
        <source>u</source>
        <translation>u</translation>
    </message>
    <message>
        <source>c·u</source>
        <translation>c·u</translation>
    </message>
    <message>
        <source>labo</source>
        <translation>laboratory</translation>
    </message>
    <message>
        <source>vaisseaux</source>
        <translation>ships</translation>
    </message>
    <message>
        <source>Horloge A</source>
        <translation>Clock A</translation>
    </message>
    <message>
        <source>Horloge B</source>
        <translation>Clock B</translation>
    </message>
    <message>
        <source>Front du train</source>
        <translation>Front of the train</translation>
    </message>
    <message>
        <source>Arrière du train</source>
        <translation>Rear of the train</translation>
    </message>
    <message>
        <source>Le front du train passe devant A</source>
        <translation>The front of the train passes A</translation>
    </message>
    <message>
        <source>Le front du train passe devant B</source>
        <translation>The front of the train passes B</translation>
    </message>
    <message>
        <source>Pylône</source>
        <translation>Post</translation>
    </message>
    <message>
        <source>Le pylône passe devant B</source>
        <translation>The post passes B</translation>
    </message>
    <message>
        <source>Le pylône passe devant A</source>
        <translation>The post passes A</translation>
    </message>
    <message>
        <source>Horloge</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Le front du train atteint l&apos;horloge</source>
        <translation>The front of the train reaches the clock</translation>
    </message>
    <message>
        <source>L&apos;horloge s&apos;arrête : le train est presque passé</source>
        <translation>The clock stops: the train has almost gone past</translation>
    </message>
    <message>
        <source>Horloge du train (front)</source>
        <translation>Train clock (front)</translation>
    </message>
    <message>
        <source>Bill</source>
        <translation>Bill</translation>
    </message>
    <message>
        <source>Bob</source>
        <translation>Bob</translation>
    </message>
    <message>
        <source>L&apos;horloge A en face de Bob</source>
        <translation>Clock A level with Bob</translation>
    </message>
    <message>
        <source>Bob en face de B</source>
        <translation>Bob level with B</translation>
    </message>
    <message>
        <source>Bill en face de A</source>
        <translation>Bill level with A</translation>
    </message>
    <message>
        <source>Vaisseau arrière</source>
        <translation>Rear ship</translation>
    </message>
    <message>
        <source>Vaisseau central</source>
        <translation>Central ship</translation>
    </message>
    <message>
        <source>Vaisseau avant</source>
        <translation>Front ship</translation>
    </message>
    <message>
        <source>Signal vers l&apos;arrière</source>
        <translation>Backward signal</translation>
    </message>
    <message>
        <source>Signal vers l&apos;avant</source>
        <translation>Forward signal</translation>
    </message>
    <message>
        <source>Le vaisseau central émet les deux signaux</source>
        <translation>The central ship sends both signals</translation>
    </message>
    <message>
        <source>Le signal atteint le vaisseau arrière</source>
        <translation>The signal reaches the rear ship</translation>
    </message>
    <message>
        <source>Le signal atteint le vaisseau avant</source>
        <translation>The signal reaches the front ship</translation>
    </message>
</context>
<context>
    <name>SpacetimeDiagramView</name>
    <message>
        <source>Diagramme d&apos;espace-temps</source>
        <translation>Spacetime diagram</translation>
    </message>
    <message>
        <source>Choisissez une leçon dans le menu « Sujets ».</source>
        <translation>Choose a lesson from the “Topics” menu.</translation>
    </message>
    <message>
        <source>t%1 (%2)</source>
        <translation>t%1 (%2)</translation>
    </message>
    <message>
        <source>x%1 (%2)</source>
        <translation>x%1 (%2)</translation>
    </message>
    <message>
        <source>Référentiel : %1</source>
        <translation>Frame of reference: %1</translation>
    </message>
    <message>
        <source>maintenant</source>
        <translation>now</translation>
    </message>
    <message>
        <source>%1%2 (%3)</source>
        <translation>%1%2 (%3)</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Événements arrivés : %1 sur %2</source>
        <translation>Events so far: %1 of %2</translation>
    </message>
    <message>
        <source>Événement choisi : %1.</source>
        <translation>Event chosen: %1.</translation>
    </message>
</context>
<context>
    <name>SpacetimeEventsTable</name>
    <message>
        <source>Événement</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>t (%1)</source>
        <translation>t (%1)</translation>
    </message>
    <message>
        <source>x (%1)</source>
        <translation>x (%1)</translation>
    </message>
    <message>
        <source>t′ (%1)</source>
        <translation>t′ (%1)</translation>
    </message>
    <message>
        <source>x′ (%1)</source>
        <translation>x′ (%1)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1
%2 : t = %3 %4, x = %5 %6
%7 : t′ = %8 %4, x′ = %9 %6</source>
        <translation>%1
%2: t = %3 %4, x = %5 %6
%7: t′ = %8 %4, x′ = %9 %6</translation>
    </message>
</context>
<context>
    <name>SpacetimeWindow</name>
    <message>
        <source>Axes de l&apos;autre référentiel</source>
        <translation>Axes of the other frame</translation>
    </message>
    <message>
        <source>Diagramme d&apos;espace-temps</source>
        <translation>Spacetime diagram</translation>
    </message>
    <message>
        <source>Copier le tableau</source>
        <translation>Copy table</translation>
    </message>
    <message>
        <source>Enregistrer le diagramme…</source>
        <translation>Save diagram…</translation>
    </message>
    <message>
        <source>Référentiel :</source>
        <translation>Frame of reference:</translation>
    </message>
    <message>
        <source>Événements</source>
        <translation>Events</translation>
    </message>
    <message>
        <source>&lt;b&gt;Événements&lt;/b&gt;</source>
        <translation>&lt;b&gt;Events&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Enregistrer le diagramme</source>
        <translation>Save diagram</translation>
    </message>
    <message>
        <source>Le diagramme n&apos;a pas été enregistré.</source>
        <translation>The diagram was not saved.</translation>
    </message>
    <message>
        <source>Grand affichage</source>
        <translation>Large display</translation>
    </message>
    <message>
        <source>Texte et traits à la taille d&apos;un projecteur (Ctrl+plus, Ctrl+moins, Ctrl+0)</source>
        <translation>Text and lines sized for a projector (Ctrl+plus, Ctrl+minus, Ctrl+0)</translation>
    </message>
    <message>
        <source>Copier en CSV</source>
        <translation>Copy as CSV</translation>
    </message>
    <message>
        <source>Le tableau pour un tableur : virgules entre les colonnes, point décimal</source>
        <translation>The table for a spreadsheet: commas between columns, decimal point</translation>
    </message>
    <message>
        <source>À savoir : %1</source>
        <translation>Good to know: %1</translation>
    </message>
    <message>
        <source>L&apos;horloge s&apos;arrête un rayon de nez avant la fin du train : le train dessiné mesure %1 m, la leçon en conclut %2 m.</source>
        <translation>The clock stops one nose radius before the end of the train: the train as drawn is %1 m long, the lesson concludes %2 m.</translation>
    </message>
    <message>
        <source>Les cas 1 et 2 ne sont pas une même expérience vue de deux référentiels : l&apos;écart des vaisseaux dans leur propre référentiel y vaut %1 c·u dans le cas 1 et %2 c·u dans le cas 2.</source>
        <translation>Cases 1 and 2 are not one experiment seen from two frames: the ships&apos; spacing in their own frame is %1 c·u in case 1 and %2 c·u in case 2.</translation>
    </message>
    <message>
        <source>Image galiléenne, sans relativité : les vitesses s&apos;ajoutent, le signal vers l&apos;avant va à %1 c et le signal vers l&apos;arrière à %2 c dans le référentiel labo.</source>
        <translation>Galilean picture, without relativity: speeds add up; the forward signal travels at %1 c and the backward signal at %2 c in the laboratory frame.</translation>
    </message>
    <message>
        <source>Temps en secondes (s), positions en mètres (m).</source>
        <translation>Time in seconds (s), positions in metres (m).</translation>
    </message>
    <message>
        <source>Temps en secondes (s), positions en secondes-lumière (c·s) : la distance que la lumière parcourt en une seconde, de sorte que c = 1.</source>
        <translation>Time in seconds (s), positions in light-seconds (c·s): the distance light travels in one second, so that c = 1.</translation>
    </message>
    <message>
        <source>Temps en u, l&apos;unité de temps de la leçon (une image de l&apos;animation dure %1 u) ; positions en c·u, la distance que la lumière parcourt en 1 u, de sorte que c = 1.</source>
        <translation>Time in u, the lesson&apos;s unit of time (one frame of the animation lasts %1 u); positions in c·u, the distance light travels in 1 u, so that c = 1.</translation>
    </message>
    <message>
        <source>Les aiguilles sont schématiques : dans l&apos;animation, celles des horloges A et B tournent 4 fois plus vite que celle du train, alors que les lectures disent %1 s contre %2 s (rapport %1 : %2). L&apos;option « Aiguilles étalonnées » du menu Affichage les fait tourner au rythme des lectures.</source>
        <translation>The clock hands are schematic: in the animation, those of clocks A and B turn 4 times as fast as the train&apos;s, while the readings say %1 s against %2 s (ratio %1 : %2). The option “Calibrated hands” in the View menu makes them turn at the rates of the readings.</translation>
    </message>
    <message>
        <source>Les aiguilles sont schématiques : dans l&apos;animation, l&apos;horloge B tourne plus vite que celle de Bob et part de zéro, alors qu&apos;elle indique déjà %1 s quand A passe devant Bob. L&apos;option « Aiguilles étalonnées » du menu Affichage fait tourner chaque aiguille au rythme de sa lecture, B partant de %1 s.</source>
        <translation>The clock hands are schematic: in the animation, clock B turns faster than Bob&apos;s and starts from zero, while it already reads %1 s when A passes Bob. The option “Calibrated hands” in the View menu makes each hand turn at the rate of its reading, B starting from %1 s.</translation>
    </message>
    <message>
        <source>Séparateur entre le diagramme et le tableau</source>
        <translation>Divider between the diagram and the table</translation>
    </message>
</context>
<context>
    <name>TimelineActions</name>
    <message>
        <source>Image précédente</source>
        <translation>Previous frame</translation>
    </message>
    <message>
        <source>Une seconde en arrière</source>
        <translation>One second back</translation>
    </message>
    <message>
        <source>Une seconde en avant</source>
        <translation>One second forward</translation>
    </message>
    <message>
        <source>Recommencer la leçon</source>
        <translation>Restart the lesson</translation>
    </message>
    <message>
        <source>Aller à la fin</source>
        <translation>Go to the end</translation>
    </message>
    <message>
        <source>Une nouvelle leçon arrête la leçon en cours</source>
        <translation>A new lesson stops the running one</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>Les deux en même temps.</source>
        <translation>Both at the same time.</translation>
    </message>
    <message>
        <source>«&#xa0;%1&#xa0;» d&apos;abord.</source>
        <translation>&quot;%1&quot; first.</translation>
    </message>
    <message>
        <source>Dans le référentiel «&#xa0;%1&#xa0;», quel événement a lieu le premier&#xa0;: «&#xa0;%2&#xa0;» ou «&#xa0;%3&#xa0;»&#xa0;?</source>
        <translation>In the frame &quot;%1&quot;, which event happens first: &quot;%2&quot; or &quot;%3&quot;?</translation>
    </message>
</context>
<context>
    <name>WorksheetDialog</name>
    <message>
        <source>Avec les réponses</source>
        <translation>With the answers</translation>
    </message>
    <message>
        <source>Sans les réponses</source>
        <translation>Without the answers</translation>
    </message>
    <message>
        <source>l&apos;image affichée</source>
        <translation>the picture shown</translation>
    </message>
    <message>
        <source>Imprimer…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Enregistrer en PDF…</source>
        <translation>Save as PDF…</translation>
    </message>
    <message>
        <source>Fiche d&apos;exercices</source>
        <translation>Worksheet</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>Papier :</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>L&apos;impression n&apos;a pas pu commencer.</source>
        <translation>Printing could not start.</translation>
    </message>
    <message>
        <source>Fractions exactes (4/3)</source>
        <translation>Exact fractions (4/3)</translation>
    </message>
    <message>
        <source>Économie d&apos;encre</source>
        <translation>Ink saving</translation>
    </message>
    <message>
        <source>Enregistrer en HTML…</source>
        <translation>Save as HTML…</translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Aperçu de la fiche</source>
        <translation>Preview of the worksheet</translation>
    </message>
    <message>
        <source>Le corrigé sur une page à part, à la fin</source>
        <translation>The answer key on a page of its own, at the end</translation>
    </message>
    <message>
        <source>Événements de la fiche</source>
        <translation>Events of the worksheet</translation>
    </message>
    <message>
        <source>Décimales</source>
        <translation>Decimals</translation>
    </message>
    <message>
        <source>Le ciel et le sol en teintes claires</source>
        <translation>The sky and the ground in light tints</translation>
    </message>
    <message>
        <source>Papier</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Réponses</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Images</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>Décimales :</source>
        <translation>Decimals:</translation>
    </message>
    <message>
        <source>Les événements de la fiche, %1 au plus</source>
        <translation>The events of the worksheet, %1 at most</translation>
    </message>
</context>
<context>
    <name>WorksheetHtml</name>
    <message>
        <source>La scène à l&apos;étape « %1 », ses lectures à trouver.</source>
        <translation>The scene at step &quot;%1&quot;, its readings to be found.</translation>
    </message>
    <message>
        <source>La scène à l&apos;étape « %1 ». Lectures : %2.</source>
        <translation>The scene at step &quot;%1&quot;. Readings: %2.</translation>
    </message>
    <message>
        <source>Le diagramme d&apos;espace-temps de toute l&apos;expérience : les lignes d&apos;univers et les rayons de lumière, sans les lectures.</source>
        <translation>The spacetime diagram of the whole experiment: the worldlines and the light rays, without the readings.</translation>
    </message>
</context>
<context>
    <name>WorksheetLayout</name>
    <message>
        <source>Page %1 sur %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>La situation</source>
        <translation>The situation</translation>
    </message>
    <message>
        <source>Le diagramme d&apos;espace-temps</source>
        <translation>The spacetime diagram</translation>
    </message>
    <message>
        <source>Le tableau des événements</source>
        <translation>The events table</translation>
    </message>
    <message>
        <source>Questions</source>
        <translation>Questions</translation>
    </message>
    <message>
        <source>Corrigé</source>
        <translation>Answer key</translation>
    </message>
    <message>
        <source>%1 :</source>
        <translation>%1:</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1 — %2</source>
        <translation>%1 — %2</translation>
    </message>
</context>
<context>
    <name>laboratory::BuiltInScenarios</name>
    <message>
        <source>« %1 » n&apos;est pas un scénario du programme (%2)</source>
        <translation>“%1” is not one of the program’s scenarios (%2)</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est ni un scénario du programme (%2) ni un fichier</source>
        <translation>“%1” is neither one of the program’s scenarios (%2) nor a file</translation>
    </message>
</context>
<context>
    <name>laboratory::EventsTable</name>
    <message>
        <source>événement</source>
        <translation>event</translation>
    </message>
</context>
<context>
    <name>laboratory::Formula</name>
    <message>
        <source>« %1 » inattendu</source>
        <translation>unexpected &quot;%1&quot;</translation>
    </message>
    <message>
        <source>dans « %1 », caractère %2 : %3</source>
        <translation>in &quot;%1&quot;, character %2: %3</translation>
    </message>
    <message>
        <source>« %1 » attendu, pas « %2 »</source>
        <translation>&quot;%1&quot; expected, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>« %1 » attendu à la fin</source>
        <translation>&quot;%1&quot; expected at the end</translation>
    </message>
    <message>
        <source>plus de %1 parenthèses les unes dans les autres</source>
        <translation>more than %1 parentheses inside one another</translation>
    </message>
    <message>
        <source>un identifiant est attendu</source>
        <translation>an identifier is expected</translation>
    </message>
    <message>
        <source>la formule s&apos;arrête avant sa fin</source>
        <translation>the formula stops before its end</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas une grandeur du scénario, qui n&apos;en a pas</source>
        <translation>&quot;%1&quot; is not a quantity of the scenario, which has none</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas une grandeur du scénario (%2)</source>
        <translation>&quot;%1&quot; is not a quantity of the scenario (%2)</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas un nombre</source>
        <translation>&quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>%1() n&apos;a de sens que dans un commentaire, où l&apos;expérience est calculée</source>
        <translation>%1() only makes sense in a commentary, where the experiment is computed</translation>
    </message>
    <message>
        <source>« %1 » n&apos;est pas une fonction (sqrt, gamma, t, x, tau)</source>
        <translation>&quot;%1&quot; is not a function (sqrt, gamma, t, x, tau)</translation>
    </message>
    <message>
        <source>une formule de %1 caractères, plus que les %2 permis</source>
        <translation>a formula of %1 characters, more than the %2 allowed</translation>
    </message>
    <message>
        <source>la formule est vide</source>
        <translation>the formula is empty</translation>
    </message>
    <message>
        <source>« %1 » ne donne pas un nombre fini (division par zéro, racine d&apos;un nombre négatif ?)</source>
        <translation>&quot;%1&quot; does not give a finite number (division by zero, root of a negative number?)</translation>
    </message>
    <message>
        <source>l&apos;accolade du caractère %1 n&apos;est pas fermée : « {formule} » attendu</source>
        <translation>the brace at character %1 is not closed: &quot;{formula}&quot; expected</translation>
    </message>
</context>
<context>
    <name>laboratory::LessonScenario</name>
    <message>
        <source>Leçon : la dilatation du temps</source>
        <translation>Lesson: time dilation</translation>
    </message>
    <message>
        <source>Leçon : le référentiel du train</source>
        <translation>Lesson: the train&apos;s frame</translation>
    </message>
    <message>
        <source>Leçon : simultanéité, cas non relativiste</source>
        <translation>Lesson: simultaneity, non-relativistic case</translation>
    </message>
    <message>
        <source>Leçon : simultanéité, référentiel des astronautes</source>
        <translation>Lesson: simultaneity, astronauts&apos; frame</translation>
    </message>
    <message>
        <source>Leçon : simultanéité, référentiel du labo</source>
        <translation>Lesson: simultaneity, laboratory frame</translation>
    </message>
    <message>
        <source>Leçon : mesure d&apos;une longueur en mouvement</source>
        <translation>Lesson: measuring a moving length</translation>
    </message>
    <message>
        <source>Leçon : mesure de la vitesse relative</source>
        <translation>Lesson: measuring the relative velocity</translation>
    </message>
    <message>
        <source>Les horloges, les corps et les événements de la leçon, chacun au repos dans son référentiel. Les réceptions des signaux sont calculées par le laboratoire. Changez d&apos;observateur avec la liste ou la vitesse β.</source>
        <translation>The lesson&apos;s clocks, bodies and events, each at rest in its frame. The laboratory works out when the signals are received. Change the observer with the list or the speed β.</translation>
    </message>
    <message>
        <source>signal</source>
        <translation>signal</translation>
    </message>
</context>
<context>
    <name>laboratory::ObjectKind</name>
    <message>
        <source>Horloge</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>Train</source>
        <translation>Train</translation>
    </message>
    <message>
        <source>Voyageur</source>
        <translation>Traveller</translation>
    </message>
    <message>
        <source>Éclair</source>
        <translation>Flash</translation>
    </message>
    <message>
        <source>Source clignotante</source>
        <translation>Blinking source</translation>
    </message>
    <message>
        <source>Événement</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Miroir</source>
        <translation>Mirror</translation>
    </message>
</context>
<context>
    <name>laboratory::ObjectProperties</name>
    <message>
        <source>vers la gauche</source>
        <translation>to the left</translation>
    </message>
    <message>
        <source>vers la droite</source>
        <translation>to the right</translation>
    </message>
    <message>
        <source>des deux côtés</source>
        <translation>both ways</translation>
    </message>
    <message>
        <source>Référentiel</source>
        <translation>Frame</translation>
    </message>
    <message>
        <source>Nom (français)</source>
        <translation>Name (French)</translation>
    </message>
    <message>
        <source>Nom (anglais)</source>
        <translation>Name (English)</translation>
    </message>
    <message>
        <source>x</source>
        <translation>x</translation>
    </message>
    <message>
        <source>Longueur au repos</source>
        <translation>Rest length</translation>
    </message>
    <message>
        <source>Voitures</source>
        <translation>Cars</translation>
    </message>
    <message>
        <source>x donne</source>
        <translation>x gives</translation>
    </message>
    <message>
        <source>l&apos;arrière</source>
        <translation>the rear</translation>
    </message>
    <message>
        <source>le centre</source>
        <translation>the centre</translation>
    </message>
    <message>
        <source>Départ : t</source>
        <translation>Start: t</translation>
    </message>
    <message>
        <source>Départ : x</source>
        <translation>Start: x</translation>
    </message>
    <message>
        <source>Étapes</source>
        <translation>Legs</translation>
    </message>
    <message>
        <source>Étape %1 : β</source>
        <translation>Leg %1: β</translation>
    </message>
    <message>
        <source>Étape %1 : durée</source>
        <translation>Leg %1: duration</translation>
    </message>
    <message>
        <source>t</source>
        <translation>t</translation>
    </message>
    <message>
        <source>Lumière</source>
        <translation>Light</translation>
    </message>
    <message>
        <source>Période (temps propre)</source>
        <translation>Period (proper time)</translation>
    </message>
    <message>
        <source>Début (temps propre)</source>
        <translation>Start (proper time)</translation>
    </message>
    <message>
        <source>Fin (temps propre)</source>
        <translation>End (proper time)</translation>
    </message>
    <message>
        <source>cette propriété n&apos;existe pas</source>
        <translation>there is no such property</translation>
    </message>
    <message>
        <source>%1 : valeur d&apos;une autre sorte que celle attendue</source>
        <translation>%1: a value of another sort than expected</translation>
    </message>
    <message>
        <source>%1 : choix hors de la liste</source>
        <translation>%1: a choice not on the list</translation>
    </message>
    <message>
        <source>%1 : de 1 à %2</source>
        <translation>%1: from 1 to %2</translation>
    </message>
    <message>
        <source>au repos : %1</source>
        <translation>at rest: %1</translation>
    </message>
    <message>
        <source>porté par %1 (%2)</source>
        <translation>carried by %1 (%2)</translation>
    </message>
    <message>
        <source>Porteur</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Place sur le train</source>
        <translation>Place on the train</translation>
    </message>
    <message>
        <source>l&apos;avant</source>
        <translation>the front</translation>
    </message>
    <message>
        <source>à x de l&apos;arrière</source>
        <translation>x from the rear</translation>
    </message>
    <message>
        <source>Aspect</source>
        <translation>Look</translation>
    </message>
    <message>
        <source>train</source>
        <translation>train</translation>
    </message>
    <message>
        <source>grange</source>
        <translation>barn</translation>
    </message>
    <message>
        <source>aucun</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Porte : s&apos;ouvre à</source>
        <translation>Door: opens at</translation>
    </message>
    <message>
        <source>Porte : se ferme à</source>
        <translation>Door: closes at</translation>
    </message>
</context>
<context>
    <name>laboratory::ScenarioEdit</name>
    <message>
        <source>l&apos;étape %1 de l&apos;activité</source>
        <translation>step %1 of the activity</translation>
    </message>
    <message>
        <source>cet objet n&apos;existe pas ou n&apos;est pas de la bonne sorte</source>
        <translation>this object does not exist or is not of the right sort</translation>
    </message>
    <message>
        <source>l&apos;objet « %1 » a changé depuis</source>
        <translation>the object “%1” has changed since</translation>
    </message>
    <message>
        <source>« %1 » porte la source « %2 » : retirez d&apos;abord la source</source>
        <translation>“%1” carries the source “%2”: remove the source first</translation>
    </message>
    <message>
        <source>« %1 »</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>ce changement ne porte sur rien</source>
        <translation>this change has nothing to act on</translation>
    </message>
    <message>
        <source>le titre ou le commentaire a changé depuis</source>
        <translation>the title or the commentary has changed since</translation>
    </message>
    <message>
        <source>le référentiel de référence ne peut pas être retiré</source>
        <translation>the reference frame cannot be removed</translation>
    </message>
    <message>
        <source>ce référentiel n&apos;existe pas</source>
        <translation>this frame does not exist</translation>
    </message>
    <message>
        <source>le référentiel « %1 » a changé depuis</source>
        <translation>the frame “%1” has changed since</translation>
    </message>
    <message>
        <source>le référentiel « %1 » est encore celui de %2 : choisissez d&apos;abord un autre référentiel pour ces objets</source>
        <translation>the frame “%1” is still the frame of %2: choose another frame for these objects first</translation>
    </message>
    <message>
        <source>« %1 » porte le miroir « %2 » : retirez d&apos;abord le miroir</source>
        <translation>“%1” carries the mirror “%2”: remove the mirror first</translation>
    </message>
    <message>
        <source>cette grandeur n&apos;existe pas</source>
        <translation>this quantity does not exist</translation>
    </message>
    <message>
        <source>la grandeur « %1 » a changé depuis</source>
        <translation>the quantity &quot;%1&quot; has changed since</translation>
    </message>
</context>
<context>
    <name>laboratory::ScenarioProperties</name>
    <message>
        <source>Titre (français)</source>
        <translation>Title (French)</translation>
    </message>
    <message>
        <source>Titre (anglais)</source>
        <translation>Title (English)</translation>
    </message>
    <message>
        <source>Commentaire (français)</source>
        <translation>Commentary (French)</translation>
    </message>
    <message>
        <source>Commentaire (anglais)</source>
        <translation>Commentary (English)</translation>
    </message>
    <message>
        <source>Référentiel « %1 » : nom (français)</source>
        <translation>Frame “%1”: name (French)</translation>
    </message>
    <message>
        <source>Référentiel « %1 » : nom (anglais)</source>
        <translation>Frame “%1”: name (English)</translation>
    </message>
    <message>
        <source>Référentiel « %1 » : β</source>
        <translation>Frame “%1”: β</translation>
    </message>
    <message>
        <source>Commentaire galiléen (français)</source>
        <translation>Galilean commentary (French)</translation>
    </message>
    <message>
        <source>Commentaire galiléen (anglais)</source>
        <translation>Galilean commentary (English)</translation>
    </message>
    <message>
        <source>Réflexions permises</source>
        <translation>Reflections allowed</translation>
    </message>
</context>
<context>
    <name>laboratory::Units</name>
    <message>
        <source>an</source>
        <translation>yr</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>al</source>
        <translation>ly</translation>
    </message>
    <message>
        <source>sl</source>
        <translation>ls</translation>
    </message>
</context>
</TS>
