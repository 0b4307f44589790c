// The benchmarks' seeds: a club's persons and a large keyword catalog, topped up to a count,
// and the shoot's keyword counts that the panel shows for them.
import { describe, expect, it } from 'vitest';
import { seedState } from './seed.js';
import { addManyKeywords } from './seeds/many-keywords.js';
import { addManyPersons } from './seeds/many-persons.js';
import { shootKeywordsView } from './views.js';

describe('many persons', () => {
  it('tops the persons up to the count with names of their own, in about 80 teams with a shirt number each', () => {
    const state = seedState();
    expect(addManyPersons(state, { count: 5000 })).toBe(5000);
    expect(state.persons).toHaveLength(5000);
    expect(new Set(state.persons.map((p) => p.name.toLowerCase())).size).toBe(5000);
    expect(new Set(state.persons.map((p) => p.id)).size).toBe(5000);
    const teams = new Set(state.persons.map((p) => p.team).filter((t) => t !== null));
    expect(teams.size).toBeGreaterThanOrEqual(80);
    expect(teams.size).toBeLessThanOrEqual(82); // the demo's own two teams besides
    const numbered = state.persons.filter((p) => p.number !== null && p.team !== null);
    const perTeam = new Set(numbered.map((p) => `${p.team}#${p.number}`));
    expect(perTeam.size).toBe(numbered.length);
    expect(addManyPersons(state, { count: 2000 })).toBe(5000); // already more: nothing added
  });
});

describe('many keywords', () => {
  it('tops the keywords up with names of their own and gives the newest shoot marks and suggestions', () => {
    const state = seedState();
    expect(addManyKeywords(state, { count: 10000 })).toBe(10000);
    expect(new Set(state.keywords.map((k) => k.name.toLowerCase())).size).toBe(10000);
    const newest = state.shoots[0].id;
    const listed = shootKeywordsView(state, newest);
    expect(listed).toHaveLength(10000);
    expect(listed.filter((k) => k.assigned > 0).length).toBeGreaterThan(1000);
    expect(listed.filter((k) => k.suggested > 0).length).toBeGreaterThan(500);
  });

  it('counts per shoot what each keyword has: assigned (confirmed or manual), suggested, manual', () => {
    const state = seedState();
    const shoot = state.shoots[2].id;
    const other = state.images.find((img) => img.shoot_id !== shoot).id;
    state.imageKeywords.push({ image_id: other, keyword_id: 3, state: 'manual' }); // another shoot's
    const mine = state.images.filter((img) => img.shoot_id === shoot).map((img) => img.id);
    state.imageKeywords.push({ image_id: mine[20], keyword_id: 3, state: 'rejected' });
    expect(shootKeywordsView(state, shoot).map(({ name, assigned, suggested, n }) => [name, assigned, suggested, n])).toEqual([
      ['Jubel', 5, 4, 0],
      ['Zweikampf', 4, 0, 4],
      ['Trainer', 0, 0, 0],
    ]);
  });
});
