// Type declarations of the kocpu package.

/** A designation: a string (read as its UTF-8) or its bytes. */
export type Text = string | Uint8Array;

/** The model families: wren, finch, lark, heron, egret, plover, robin. */
export const FAMILIES: readonly string[];
/** The designation reasons' names by number (REASONS[2] is "ReasonLowerCase"). */
export const REASONS: readonly string[];
/** Resolves when the module is loaded (the ES module has awaited it already). */
export const ready: Promise<void>;

/** An accepted designation: where the device lies and what it is. */
export interface Conversion {
    readonly designation: Text;
    /** Byte address of the device in the CPU memory (24 bits). */
    readonly address: number;
    /** The device type word: unit, digit count or bit number, form. */
    readonly type: number;
    readonly unit: "bit" | "word" | string;
    /** "plain", "K1" to "K8" or ".0" to ".F". */
    readonly form: string;
    readonly number: number;
    /** The normalised device name (D for D9000, though SD is used). */
    readonly name: string;
    readonly radix: number;
    readonly accepted: true;
}

/** What the module says of a designation, accepted or refused. */
export interface Diagnosis {
    readonly designation: Text;
    /** The result code; 0 when accepted. */
    readonly result: number;
    readonly resultName: string | null;
    /** Reason number (REASONS); 0 when accepted, null when the module gives none. */
    readonly reason: number | null;
    readonly reasonName: string | null;
    /** Offset of the first character at fault (UTF-16 units of a string, bytes of a Uint8Array). */
    readonly position: number | null;
    readonly length: number;
    readonly message: string;
    readonly suggestion: string | null;
    /** With ResultDevicePointsError: the points that still fit. */
    readonly available: number | null;
    readonly accepted: boolean;
}

/** One device whose points a byte address holds. */
export interface Location {
    readonly designation: string;
    readonly number: number;
    readonly points: number;
    readonly byteOffset: number;
    readonly unit: string;
    readonly radix: number;
}

/** One memory area of the CPU in use. */
export interface Area {
    readonly name: string;
    readonly query: string;
    readonly address: number | null;
    readonly size: number | null;
    readonly unit: string | null;
    readonly present: boolean | null;
}

/** One extended file register block. */
export interface Block {
    readonly number: number;
    readonly address: number | null;
    readonly designation: string;
    readonly result: number;
    readonly resultName: string | null;
    readonly map: "present" | "absent" | "excluded" | null;
}

export interface DeviceCode {
    readonly text: string | null;
    readonly code: number;
}

/** The conversions of convertMany: typed-array columns, items built when read. */
export class Batch implements Iterable<Conversion | Diagnosis> {
    private constructor();
    readonly results: Uint32Array;
    readonly addresses: Uint32Array;
    readonly types: Int32Array;
    readonly numbers: Int32Array;
    readonly accepted: number;
    readonly length: number;
    item(index: number): Conversion | Diagnosis;
    [Symbol.iterator](): Iterator<Conversion | Diagnosis>;
}

/** One record of a tag list as the tool reads it. */
export interface TagItem {
    readonly designation: string;
    /** The designation's bytes, when they are not UTF-8. */
    readonly bytes?: Uint8Array;
    readonly line: number;
    /** The other columns of a CSV list, in the order of TagList.columns. */
    readonly columns?: readonly (string | Uint8Array)[];
    /** Why the reader could not take the record; the item is refused unread. */
    readonly fault?: string;
    /** What the reader noticed in the record. */
    readonly warning?: string;
}

export interface TagList {
    readonly items: readonly TagItem[];
    readonly columns: readonly string[];
}

export interface TagListOptions {
    /** The designation's column: a header name or a number from 1. */
    column?: string | number;
    /** comma, semicolon or tab (or the character); found from the first record when not given. */
    delimiter?: string;
    /** A numbered column's list has a header row. */
    header?: boolean;
    /** Stands for the list's file in messages. */
    name?: string;
}

/** An item as `kocpu convert --json` prints it. */
export type ListItem = { readonly [member: string]: unknown };

export interface ListItemOptions {
    line?: number;
    file?: string;
    /** The list's other columns by name. */
    columns?: { readonly [name: string]: string };
    /** The column names, with an item of readTagList. */
    names?: readonly string[];
    strict?: boolean;
    count?: number | null;
    fault?: string;
    warning?: string;
}

export class Cpu implements Disposable {
    constructor(family: string);
    static fromProfile(text: string, name?: string): Cpu;
    readonly family: string;
    readonly source: string;
    readonly settings: { readonly [section: string]: unknown };
    readonly closed: boolean;
    convert(text: Text, count?: number | null): Conversion;
    diagnose(text: Text, options?: { count?: number | null; wordAccess?: boolean }): Diagnosis;
    convertMany(texts: Iterable<Text>, count?: number | null): Batch;
    where(address: number): readonly Location[];
    memoryMap(): readonly Area[];
    blocks(): readonly Block[];
    writeProtected(first: number, last: number): boolean;
    deviceCode(device: number, options?: {
        qualifier?: number; number?: number; modifiers?: number; extensionModifiers?: number;
    }): DeviceCode;
    mapSvg(): string;
    listItem(designation: Text | TagItem, options?: ListItemOptions): ListItem;
    listItems(list: TagList, options?: { file?: string; strict?: boolean; count?: number | null }):
        ListItem[];
    close(): void;
    [Symbol.dispose](): void;
}

export function radix(text: Text, base?: number): number;
export function readTagList(text: Text, options?: TagListOptions): TagList;
export function liveObjects(): number;
export function convertLoopTime(cpu: Cpu, texts: readonly string[]): [number, number];

export class KocpuError extends Error {
    constructor(message: string, result?: number | null);
    readonly result: number | null;
    readonly resultName: string | null;
}
export class FamilyError extends KocpuError {}
export class ProfileError extends KocpuError {}
export class DesignationError extends KocpuError {
    constructor(diagnosis: Diagnosis);
    readonly diagnosis: Diagnosis;
    readonly designation: Text;
    readonly reason: number | null;
    readonly reasonName: string | null;
    readonly position: number | null;
    readonly length: number;
    readonly suggestion: string | null;
    readonly available: number | null;
}
export class DeviceCodeError extends KocpuError {
    readonly text: string | null;
}
export class RadixError extends KocpuError {
    readonly text: Text;
}
export class TagListError extends KocpuError {}
