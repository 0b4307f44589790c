// What the shoot page derives from its pictures, its shoot record and the job list. The page
// never sorts the pictures itself: the backend's order is the grid's order.
import { isRecord, textList, type Job, type Shoot, type ShootImage } from '../../api';
import { firstLine } from '../../api/jobOutcome';

export type Segment = 'all' | 'named' | 'unnamed' | 'check';

export interface Counts {
  all: number;
  named: number;
  unnamed: number;
  check: number;
}

export interface NameCount {
  name: string;
  count: number;
}

export interface PictureFilter {
  segment: Segment;
  person: string;
  keyword: string;
}

export const isActiveJob = (job: Job | null): boolean => job !== null && (job.status === 'running' || job.status === 'queued');

// The live entry of the job list when it holds the shoot's job, else the shoot's own record.
export function followedJob(shoot: Shoot | null, jobs: readonly Job[]): Job | null {
  const own = shoot?.job ?? null;
  if (own === null) return null;
  return jobs.find((job) => job.id === own.id) ?? own;
}

const facesOf = (p: ShootImage) => (typeof p.faces === 'number' ? p.faces : 0);
const keywordsOf = (p: ShootImage) => p.keywords ?? [];
const checksOf = (p: ShootImage) => p.people_check ?? [];

const inSegment: Record<Segment, (p: ShootImage) => boolean> = {
  all: () => true,
  named: (p) => p.people.length > 0,
  unnamed: (p) => p.people.length === 0 && facesOf(p) > 0,
  check: (p) => checksOf(p).length > 0,
};

// What the page shows of all its pictures: the counts and the person and keyword lists.
export interface PictureSummary {
  counts: Counts;
  persons: NameCount[];
  keywords: NameCount[];
}

// The pictures with their summary, as one load gives them.
export interface PictureData {
  pictures: readonly ShootImage[];
  summary: PictureSummary;
}

const countsOf = (names: Map<string, number>): NameCount[] => [...names].map(([name, count]) => ({ name, count }));

const tally = (names: Map<string, number>, list: readonly string[]) => {
  for (const name of list) names.set(name, (names.get(name) ?? 0) + 1);
};

// The summary built in one pass over the pictures, fed one picture after the other (as a list
// answer is read in slices). Persons: highest count first, equal counts in the order of first
// occurrence (the sort is stable); keywords: by name with the locale's collation.
export function pictureSummary() {
  const counts: Counts = { all: 0, named: 0, unnamed: 0, check: 0 };
  const persons = new Map<string, number>();
  const keywords = new Map<string, number>();
  return {
    add(p: ShootImage) {
      counts.all += 1;
      if (inSegment.named(p)) counts.named += 1;
      if (inSegment.unnamed(p)) counts.unnamed += 1;
      if (inSegment.check(p)) counts.check += 1;
      tally(persons, p.people);
      tally(keywords, keywordsOf(p));
    },
    result(collator: Intl.Collator = new Intl.Collator()): PictureSummary {
      return {
        counts: { ...counts },
        persons: countsOf(persons).sort((a, b) => b.count - a.count),
        keywords: countsOf(keywords).sort((a, b) => collator.compare(a.name, b.name)),
      };
    },
  };
}

export function summarize(pictures: readonly ShootImage[], collator?: Intl.Collator): PictureSummary {
  const summary = pictureSummary();
  for (const p of pictures) summary.add(p);
  return summary.result(collator);
}

// Without a filter the list is the pictures themselves, not a copy of them.
export function filterPictures(pictures: readonly ShootImage[], filter: PictureFilter): readonly ShootImage[] {
  if (filter.segment === 'all' && filter.person === '' && filter.keyword === '') return pictures;
  const segment = inSegment[filter.segment];
  return pictures.filter(
    (p) =>
      (filter.person === '' || p.people.includes(filter.person)) &&
      (filter.keyword === '' || keywordsOf(p).includes(filter.keyword)) &&
      segment(p),
  );
}

// The teams of the shoot's settings; a missing, empty or unreadable text means all teams.
export function teamLimit(settings: string | null | undefined): string[] {
  if (typeof settings !== 'string' || settings === '') return [];
  try {
    const value: unknown = JSON.parse(settings);
    return isRecord(value) ? textList(value.teams) : [];
  } catch {
    return [];
  }
}

export function jobBarPercent(job: Job): number {
  if (typeof job.total !== 'number' || job.total === 0) return 3;
  const progress = typeof job.progress === 'number' ? job.progress : 0;
  return Math.round((100 * progress) / job.total);
}

export const jobStripMessage = (job: Job): string => (job.message === undefined || job.message === null ? 'Starte …' : job.message);

// The failure line shows only when nothing runs, there are pictures and the job failed.
export function failureText(job: Job | null, pictureCount: number): string | null {
  if (job === null || isActiveJob(job) || pictureCount === 0 || job.status !== 'failed') return null;
  return `Erkennung fehlgeschlagen: ${firstLine(job.error)}`;
}

export function segmentButtons(counts: Counts): [Segment, string, number][] {
  const buttons: [Segment, string, number][] = [
    ['all', 'Alle', counts.all],
    ['named', 'Mit Namen', counts.named],
    ['unnamed', 'Ohne Namen', counts.unnamed],
  ];
  if (counts.check > 0) buttons.push(['check', 'Prüfen', counts.check]);
  return buttons;
}

export const teamChangeToast = (team: string) => (team === '' ? 'Personen neu erkannt' : `Personen neu erkannt (nur Team ${team})`);

// The names of the keyword list, in its order, that every picked picture carries; the picks
// are looked up in the whole picture list, so picks hidden by the filter count as well.
export function sharedKeywords(keywords: readonly NameCount[], pictures: readonly ShootImage[], picks: ReadonlySet<number>): string[] {
  if (picks.size === 0) return [];
  const picked = pictures.filter((p) => picks.has(p.id));
  if (picked.length === 0) return [];
  return keywords.map((k) => k.name).filter((name) => picked.every((p) => keywordsOf(p).includes(name)));
}

function samePicture(a: ShootImage, b: ShootImage): boolean {
  if (a === b) return true;
  return (
    a.id === b.id &&
    a.filename === b.filename &&
    a.faces === b.faces &&
    sameList(a.people, b.people) &&
    sameList(a.keywords, b.keywords) &&
    JSON.stringify(a.people_check) === JSON.stringify(b.people_check)
  );
}

function sameList(a: readonly string[] | undefined, b: readonly string[] | undefined): boolean {
  if (a === b) return true;
  if (a === undefined || b === undefined || a.length !== b.length) return false;
  return a.every((x, i) => x === b[i]);
}

// A new answer of the picture list keeps the records that did not change, so that the grid
// redraws only the cells of pictures that did: each record of the answer is given to `add`, which
// gives the record to hold. An answer that changes nothing keeps even the list (`result`), so
// nothing derived from it is redone.
export function keepUnchanged(previous: readonly ShootImage[]) {
  let byId: Map<number, ShootImage> | null = null;
  let added = 0;
  let same = true;
  return {
    add(p: ShootImage): ShootImage {
      if (previous.length === 0) return p;
      byId ??= new Map(previous.map((old) => [old.id, old]));
      const old = byId.get(p.id);
      const kept = old !== undefined && samePicture(old, p) ? old : p;
      if (kept !== previous[added]) same = false;
      added += 1;
      return kept;
    },
    result(list: readonly ShootImage[]): readonly ShootImage[] {
      return previous.length > 0 && same && added === previous.length ? previous : list;
    },
  };
}
