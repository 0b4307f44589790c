// What the two face-naming panels show: their texts with numbers and names, the texts of the
// conflict lines and of the person chips.

export const maxCardCrops = 10;

export const namedGroupToast = (count: number, name: string) => `${count} Gesichter: ${name}`;

export const rerunToast = 'Personen neu erkannt – benannte Personen werden jetzt auch in den übrigen Bildern gefunden';

// What matched on the shirt: "Name" for the printed name, "Nummer" for anything else.
export const shirtMatches = (shirt: readonly string[]) => shirt.map((m) => (m === 'name' ? 'Name' : 'Nummer')).join(' + ');

export const choiceToast = (name: string | null) => `${name ?? 'Person'} festgelegt`;

export const manualVia = '#manuell';

export const otherLabel = (other: { name: string; via: string }) => (other.via === manualVia ? other.name : `${other.name} (Trikot)`);

export const otherTooltip = (via: string) => (via === manualVia ? 'manuell hinzugefügt' : 'über Trikot erkannt');
